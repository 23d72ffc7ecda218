/*
 * Lays out the dialog and keeps its save button in step with the name field. The check on each
 * text change, the guard on the save click and the value a caller reads all go through saveName(),
 * so they agree on the trimmed text. The setters can be called in any order after construction,
 * and the widgets belong to the dialog and are deleted with it.
 */
#include "WelcomeWindowRenameSheet.h"

#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/widgets/SheetPresenter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WelcomeWindowRenameSheet::WelcomeWindowRenameSheet(QWidget *parent)
    : QDialog(parent)
{
    setMinimumWidth(420);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 18);
    layout->setSpacing(16);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(56, 56);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    m_message = new QLabel(this);
    QFont messageFont = m_message->font();
    messageFont.setWeight(QFont::DemiBold);
    m_message->setFont(messageFont);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    m_informative = new QLabel(this);
    m_informative->setWordWrap(true);
    column->addWidget(m_informative);
    m_nameField = new QLineEdit(this);
    // The limit counts the untrimmed text and also cuts a longer proposed name.
    m_nameField->setMaxLength(200);
    column->addSpacing(4);
    column->addWidget(m_nameField);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(L10n::core("_Common_CancelButton", "CoreCommon"), this);
    // Without this, Cancel would become the default button whenever it has the focus, and Return
    // would cancel instead of save.
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_cancelButton);
    m_saveButton = new QPushButton(L10n::core("_Common_Save", "CoreCommon"), this);
    m_saveButton->setDefault(true);
    buttons->addWidget(m_saveButton);
    column->addSpacing(8);
    column->addLayout(buttons);
    layout->addLayout(column, 1);

    connect(m_nameField, &QLineEdit::textChanged, this, &WelcomeWindowRenameSheet::updateSaveButton);
    connect(m_cancelButton, &QPushButton::clicked, this,
            [this] { done(SheetPresenter::Cancel); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] {
        if (!saveName().isEmpty())
            done(SheetPresenter::Confirm);
    });
    // The field starts empty and has sent no textChanged yet, so the button is disabled by hand
    // here.
    updateSaveButton();
}

void WelcomeWindowRenameSheet::setMessageText(const QString &text)
{
    m_message->setText(text);
}

void WelcomeWindowRenameSheet::setInformativeText(const QString &text)
{
    m_informative->setText(text);
    // A hidden label takes no room in the column, so an empty text leaves no gap above the field.
    m_informative->setVisible(!text.isEmpty());
}

void WelcomeWindowRenameSheet::setIconName(const QString &imageName)
{
    m_icon->setPixmap(QPixmap::fromImage(
        ImageCatalog::imageNamed(imageName, QSize(56, 56), devicePixelRatioF())));
}

void WelcomeWindowRenameSheet::setSaveButtonTitle(const QString &title)
{
    m_saveButton->setText(title);
}

void WelcomeWindowRenameSheet::setProposedName(const QString &name)
{
    // setText emits textChanged when the text differs, which updates the save button; the
    // selection lets typing replace the proposal.
    m_nameField->setText(name);
    m_nameField->selectAll();
}

QString WelcomeWindowRenameSheet::saveName() const
{
    return m_nameField->text().trimmed();
}

void WelcomeWindowRenameSheet::updateSaveButton()
{
    m_saveButton->setEnabled(!saveName().isEmpty());
}
