/*
 * Shows a row of four buttons, one for each kind of entry a duplicate search can cover, and
 * reports the chosen entity name to the merge controller. The tag ties everything together: it is
 * the index into EntityNames, the button's place in m_buttons and the argument of the click
 * handler.
 */
#include "MergeSelectEntityForDuplicateMergeContentView.h"

#include "core/merge/MergeController.h"

#include "platform/TQDrawing_ImagesHelper.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// The order is the meaning of the tags: tag 2 gives "Source", the third button and its image. The
// accessors in the header count on the same order, so a change here must be made there too.
const char *const EntityNames[] = {"Person", "Family", "Source", "Place"};
} // namespace

MergeSelectEntityForDuplicateMergeContentView::MergeSelectEntityForDuplicateMergeContentView(
    const QRect &frame, MergeController *mergeController, QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
{
    auto *content = new QWidget(this);
    auto *row = new QHBoxLayout(content);
    row->setSpacing(24);
    row->addStretch(1);
    for (int tag = 0; tag < 4; ++tag) {
        auto *button = new QPushButton(
            MergeController::localizedEntityNameToDisplayForEntityName(QString::fromLatin1(EntityNames[tag])), content);
        button->setMinimumSize(160, 80);
        button->setIconSize(QSize(28, 28));
        button->setProperty("tag", tag);
        connect(button, &QPushButton::clicked, this, [this, tag] { selectedEntityForDuplicateMerge(tag); });
        row->addWidget(button);
        m_buttons.append(button);
    }
    row->addStretch(1);
    buildStandardLayout(content);
    headerLabel()->setText(text(QStringLiteral("_Merge_SelectEntityForDuplicateMergeContentView_HeaderText")));
    // The icons are set in updateColors(), so it runs once here, after the buttons exist.
    updateColors();
}

QString MergeSelectEntityForDuplicateMergeContentView::entityNameForTag(int tag)
{
    // Tags outside 0 to 3 give an empty name instead of reading past the array.
    return tag >= 0 && tag < 4 ? QString::fromLatin1(EntityNames[tag]) : QString();
}

void MergeSelectEntityForDuplicateMergeContentView::selectedEntityForDuplicateMerge(int tag)
{
    if (MergeController *controller = mergeController())
        controller->delegateDidSelectEntityNameForDuplicateMerge(entityNameForTag(tag));
}

void MergeSelectEntityForDuplicateMergeContentView::updateColors()
{
    MergeContentView::updateColors();
    // The entity images are templates: drawn in the buttons' text colour, light or dark.
    for (int tag = 0; tag < m_buttons.size(); ++tag) {
        QPushButton *button = m_buttons.at(tag);
        // The text colour is baked into the pixmap, so the image is drawn anew at each colour
        // change, at the widget's pixel ratio.
        const QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(
            QString::fromLatin1(EntityNames[tag]), button->iconSize(), button->palette().color(QPalette::ButtonText),
            devicePixelRatioF());
        button->setIcon(QIcon(QPixmap::fromImage(image)));
    }
}
