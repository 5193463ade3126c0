#pragma once
// The main window as one view of its records: Form1::readControls() is the one place the controls are read
// into the label, its print options and the settings part, and Form1::writeControls() the one place values
// go into the controls, always in one order, because a control's reaction may change another control.

#include "model/LabelContent.h"
#include "store/DataFiles.h"

#include <QString>
#include <optional>

namespace kavrel {

struct ShownRecords {
    LabelContent label;
    PrintOptions options;
    store::Settings settings; // what 記憶設定 keeps
};

// Values for the controls, written in the order of the fields; one left empty leaves its control alone.
struct ControlValues {
    std::optional<QString> offsetXText{}; // Label10 first, HScroll1 last: its reaction rewrites the caption unless 0
    std::optional<QString> offsetYText{}; // Label11 first, VScroll1 last
    std::optional<QString> blendWord{};   // Text5
    bool fromSingleMode = false;        // unticks the mode boxes, so that each mode below is set from single mode
    std::optional<bool> tenPerSheet{};    // Check8
    std::optional<bool> frameless{};      // Check9
    std::optional<bool> okiPosition{};    // Check11
    std::optional<bool> smallSize{};      // Check10
    std::optional<int> smallSide{};       // Option3
    std::optional<bool> isBlend{};        // Check1
    std::optional<bool> isMultiple{};     // Check2
    std::optional<int> fontChoice{};      // Option2
    // After the modes, which empty or set them: name, header, rows with their brackets and content, then the
    // date, seller and message. Its date heading, flags and blend word are the fields above and below.
    std::optional<LabelContent> texts{};
    std::optional<bool> brownHeading{};  // Check7, between the content and the date
    std::optional<QString> labelCount{}; // Combo5, after everything whose reaction sets it
};

// Start-up: the settings file through the controls; a font number other than 0 or 1 selects no font button.
ControlValues settingsValues(const store::Settings &settings);
// 呼出: a saved label from single mode; the start place, offsets, OKI box and blend word stay as they are.
ControlValues savedLabelValues(const LabelContent &label, const PrintOptions &options);

} // namespace kavrel
