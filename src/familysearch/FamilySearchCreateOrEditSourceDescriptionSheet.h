#pragma once

#include "core/familysearch/FamilySearchSourceDescription.h"
#include "familysearch/FamilySearchBaseSheet.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

// The form for a new or an existing source description: title, web page, citation and note.
// Ends with 1 (confirmed: sourceDescriptionToEdit holds the result) or 2 (cancelled, nothing
// changed). Only what the form shows is replaced: the first title, the first note and the first
// citation; further titles, notes and citations stay. Done needs a title.
class FamilySearchCreateOrEditSourceDescriptionSheet : public FamilySearchBaseSheet
{
    Q_OBJECT
public:
    enum Result { Confirmed = 1, Cancelled = 2 };

    explicit FamilySearchCreateOrEditSourceDescriptionSheet(FamilySearchDocumentManager *manager, QObject *parent = nullptr);

    std::optional<FamilySearchSourceDescription> sourceDescriptionToEdit() const { return m_description; }
    void setSourceDescriptionToEdit(const std::optional<FamilySearchSourceDescription> &description);
    QString title() const;
    QString webPageURL() const;
    QString citation() const;
    QString note() const;
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }

    QLineEdit *titleTextField() const { return m_titleTextField; }
    QLineEdit *webPageTextField() const { return m_webPageTextField; }
    QPlainTextEdit *citationTextView() const { return m_citationTextView; }
    QPlainTextEdit *noteTextView() const { return m_noteTextView; }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void createOrEdit();
    void cancel();
    void updateDoneButton();
    void teardown() override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    void fillFields();

    std::optional<FamilySearchSourceDescription> m_description;
    QPointer<QLineEdit> m_titleTextField;
    QPointer<QLineEdit> m_webPageTextField;
    QPointer<QPlainTextEdit> m_citationTextView;
    QPointer<QPlainTextEdit> m_noteTextView;
    QPointer<QPushButton> m_doneButton;
    QPointer<QPushButton> m_cancelButton;
};
