/*
 * Builds the widget for one table row in a single pass: the row's kind decides the left inset, the
 * label's style and whether a picture, a gender box and a remove button appear. Clicks and choices
 * go to the sheet with this cell as argument. The sheet is held weakly, and prepareForReuse cuts
 * that link, after which the controls stay visible but do nothing.
 */
#include "ImportFromContactsSheetCellView.h"

#include "ImportFromContactsSheet.h"

#include "controls/MenuTag.h"
#include "controls/PersonGenderMenu.h"
#include "core/contacts/ImportFromContactsController.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

#include "platform/L10n.h"

ImportFromContactsSheetCellView::ImportFromContactsSheetCellView(ImportFromContactsSheet *sheet,
                                                                 const ImportFromContactsRow &row,
                                                                 int gender, QWidget *parent)
    : QWidget(parent)
    , m_sheet(sheet)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(row.kind == ImportFromContactsRow::SectionRow ? 8 : 24, 0, 8, 0);
    layout->setSpacing(8);
    if (row.kind == ImportFromContactsRow::PersonRow && row.contact
        && !row.contact->thumbnailImageData.isEmpty()) {
        auto *picture = new QLabel(this);
        const QImage image = QImage::fromData(row.contact->thumbnailImageData);
        // KeepAspectRatio fits the picture inside the square, so a 100 by 50 thumbnail becomes 22
        // by 11.
        picture->setPixmap(QPixmap::fromImage(
            image.scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        layout->addWidget(picture);
    }
    m_textField = new QLabel(row.title, this);
    if (row.kind == ImportFromContactsRow::SectionRow) {
        QFont font = m_textField->font();
        font.setBold(true);
        m_textField->setFont(font);
    } else if (row.kind == ImportFromContactsRow::SelectRow) {
        QPalette palette = m_textField->palette();
        // The label only looks like a link; no click is handled here, the sheet reacts to the
        // row's selection.
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
        m_textField->setPalette(palette);
        m_textField->setCursor(Qt::PointingHandCursor);
    }
    layout->addWidget(m_textField, 1);
    if (row.kind == ImportFromContactsRow::PersonRow) {
        m_genderPopup = new QComboBox(this);
        // The menu serves as a source of icons, texts and tags and is deleted at the end of this
        // block.
        std::unique_ptr<QMenu> menu(PersonGenderMenu::menuForGenderSelectionWithGenderImageSize(12));
        for (QAction *action : menu->actions())
            m_genderPopup->addItem(action->icon(), action->text(), MenuTag::tag(action));
        // findData gives -1 for a gender the menu lacks; max turns that into the first entry.
        m_genderPopup->setCurrentIndex(std::max(0, m_genderPopup->findData(gender)));
        layout->addWidget(m_genderPopup);
        // activated fires on a user's choice, not on the setCurrentIndex above, so building a cell
        // reports no change.
        connect(m_genderPopup, &QComboBox::activated, this, [this] {
            if (m_sheet)
                m_sheet->genderChangedForCellView(this);
        });
        m_removeButton = new QToolButton(this);
        m_removeButton->setText(QStringLiteral("−"));
        m_removeButton->setToolTip(L10n::core("_Common_RemoveButton", "CoreCommon"));
        m_removeButton->setAutoRaise(true);
        layout->addWidget(m_removeButton);
        connect(m_removeButton, &QToolButton::clicked, this, [this] {
            if (m_sheet)
                m_sheet->removeButtonClickedForCellView(this);
        });
    }
}

void ImportFromContactsSheetCellView::prepareForReuse()
{
    m_sheet.clear();
    m_rowIndex = -1;
}
