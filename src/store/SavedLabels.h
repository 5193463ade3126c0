#pragma once
// Saved labels (登録ラベル): one file per label, labels/<name>.json in the working folder, in the format
// kavrel-batch prints from (store/LabelJson.h). A name becomes a file name only after checkedLabelName has
// accepted it, so no typed text is ever used as a path.

#include "store/DataFiles.h"
#include "store/LabelJson.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavrel::store {

inline const QString kLabelsFolder = QStringLiteral("labels");
constexpr int kLabelNameLimit = 40; // characters: a full label name fits, and any file system takes it

// The name as it is stored (NFC, outer blanks dropped), or why it cannot name a file on this or a Windows
// machine: empty, too long, a control or invisible character, one of \ / : * ? " < > |, a leading or
// trailing dot, or a Windows device name.
Result<QString> checkedLabelName(const QString &typed);

// `text` made into a name that checkedLabelName accepts unchanged, or empty when nothing of it is left:
// invisible characters dropped, the refused ones replaced by "_", outer blanks and dots dropped, cut to the
// limit, a device name's word given a "_".
QString cleanedLabelName(const QString &text);

// Names that one file system tells apart and another does not (case, Unicode normalisation) count as one.
bool sameLabelName(const QString &a, const QString &b);

struct SavedLabelList {
    QStringList names;   // sorted as the shop reads them
    QStringList skipped; // one Japanese message per file that could not be taken, naming it
};

class SavedLabels {
public:
    explicit SavedLabels(const QString &workingFolder);

    // "labels/<name>.json", as messages name it.
    static QString shownFileName(const QString &name);

    // Reads every label file; a damaged or foreign one is named in `skipped`, never stops the others.
    SavedLabelList list(const QDate &today) const;
    // The stored name that sameLabelName() takes for `name`, if there is one.
    std::optional<QString> existing(const QString &name) const;

    Result<LabelRun> load(const QString &name, const QDate &today) const;
    // Atomic: on any failure the old file stays whole. `name` must come from checkedLabelName.
    Status save(const QString &name, const LabelContent &label, const PrintOptions &options, int dateEntry) const;
    Status remove(const QString &name) const; // a label that is not there is removed already

private:
    QString pathOf(const QString &name) const;
    QString m_folder;
};

} // namespace kavrel::store
