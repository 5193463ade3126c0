#pragma once
// The record one print run works on: what every label of the run shows (LabelContent), how the labels are
// placed on the sheet (PrintOptions), and the sheet kind derived from the options.

#include "model/Sheet.h"

#include <QString>
#include <QStringList>
#include <array>

namespace kavrel {

// The legal headings of the date row.
inline const QString kCaptionPolished = QStringLiteral("精米時期");
// 調製時期 is the heading the labelling standard requires for brown rice.
inline const QString kCaptionBrown = QStringLiteral("調製時期");
inline const QString kSingleHeader = QStringLiteral("単一原料米");
inline const QString kDomestic = QStringLiteral("国内産");

// Every field has its default, so a row can be written with its leading fields only.
struct RawRiceRow {
    QString origin{};
    QString variety{};
    QString cropYear{};
    QString share{};
    bool bracketed = false; // rows 2 to 5 only

    bool operator==(const RawRiceRow &) const = default;
};

struct LabelContent {
    QString nameText = QStringLiteral("精　　　米");
    QString rawRiceHeader = kSingleHeader;
    std::array<RawRiceRow, 5> rows; // rows[0] is table row 1
    QString netContent = QStringLiteral("5 Kg");
    QString dateCaption = kCaptionPolished;
    QString dateText;
    QString sellerName;
    QString sellerAddress;
    QString sellerPhone;
    QString message;
    QString blendWord;
    bool isBlend = false;
    bool isMultiple = false;

    // 1-based, as the table rows are numbered.
    RawRiceRow &row(int i) { return rows.at(i - 1); }
    const RawRiceRow &row(int i) const { return rows.at(i - 1); }

    bool operator==(const LabelContent &) const = default;
};

struct PrintOptions {
    int startPosition = 0;
    QString labelCount = QStringLiteral("8"); // a text: the user may type anything
    double offsetX = 0; // millimetres
    double offsetY = 0; // millimetres
    int fontChoice = 0; // 0 ＭＳ 明朝, 1 ＭＳ ゴシック
    bool frameless = false;
    bool tenPerSheet = false;
    bool smallSize = false;
    int smallSide = 0; // 0 both halves (W), 1 left (L), 2 right (R)
    bool okiPosition = false;
    QString sheets = QStringLiteral("1"); // 部数: the sheet printed that many times in one job; a text as typed

    bool operator==(const PrintOptions &) const = default;
};

SheetKind sheetKind(const LabelContent &label, const PrintOptions &options);

// The rows as the eight- and six-label sheets print them: a bracketed row 2 to 5 gets "(" before its origin
// and ")" after its share.
LabelContent withBrackets(const LabelContent &label);

// The face names the layouts print with.
inline const QString kFaceMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kFaceGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kFacePGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline QString chosenFace(int fontChoice) { return fontChoice == 1 ? kFaceGothic : kFaceMincho; }

// Fixed choices offered by the window's lists.
QStringList nameChoices();
QStringList netContentChoices();
QStringList shareChoices();

} // namespace kavrel
