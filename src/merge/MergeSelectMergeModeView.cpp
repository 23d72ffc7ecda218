/*
 * Shows three buttons for the kinds of merge source and passes the number of the clicked one to
 * the merge controller. The loop index serves as label index, tag, place in m_buttons and reported
 * mode at once.
 */
#include "MergeSelectMergeModeView.h"

#include "core/merge/MergeController.h"

#include <QHBoxLayout>
#include <QLabel>

MergeSelectMergeModeView::MergeSelectMergeModeView(const QRect &frame, MergeController *mergeController,
                                                   QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
{
    auto *content = new QWidget(this);
    auto *row = new QHBoxLayout(content);
    row->setSpacing(24);
    row->addStretch(1);
    // The order must follow the controller's mode numbers: the second key, for a GEDCOM file,
    // belongs to mode 1.
    const char *keys[] = {"_Merge_SelectMergeModeView_DatabasePackage", "_Merge_SelectMergeModeView_GedcomFile",
                          "_Merge_SelectMergeModeView_ListedDatabase"};
    for (int mode = 0; mode < 3; ++mode) {
        auto *button = new QPushButton(text(QString::fromLatin1(keys[mode])), content);
        button->setMinimumSize(200, 80);
        button->setProperty("tag", mode);
        connect(button, &QPushButton::clicked, this, [this, mode] { selectedMergeMode(mode); });
        row->addWidget(button);
        m_modeButtons.append(button);
    }
    row->addStretch(1);
    buildStandardLayout(content);
    headerLabel()->setText(text(QStringLiteral("_Merge_SelectMergeModeView_HeaderText")));
    descriptionLabel()->setText(text(QStringLiteral("_Merge_SelectMergeModeView_Description")));
}

QPushButton *MergeSelectMergeModeView::buttonForMode(int mode) const
{
    // value() gives a null pointer for a mode outside the list, where at() would assert.
    return m_modeButtons.value(mode);
}

void MergeSelectMergeModeView::selectedMergeMode(int mode)
{
    if (MergeController *controller = mergeController())
        controller->delegateDidSelectMergeMode(mode);
}
