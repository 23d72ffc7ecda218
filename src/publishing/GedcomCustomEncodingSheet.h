#pragma once

#include "panes/BaseSheet.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

// Asks for the text encoding of a GEDCOM file whose character set is unclear: it names the
// encoding the importer detected and the one chosen for the file last time, and offers every
// encoding the reader can decode, ANSEL last. Run it with openAsModal(), then read
// selectedEncoding(): 0 means the user cancelled the import.
class GedcomCustomEncodingSheet : public BaseSheet
{
    Q_OBJECT
public:
    GedcomCustomEncodingSheet(quint32 proposedEncoding, quint32 previouslyUsedEncoding,
                              QObject *parent = nullptr);
    ~GedcomCustomEncodingSheet() override;

    // "ANSEL" for 40, the name of any other encoding value, the name of "none" for 0.
    static QString localizedStringForEncoding(quint32 encoding);

    quint32 proposedEncoding() const { return m_proposedEncoding; }
    quint32 previouslyUsedEncoding() const { return m_previouslyUsedEncoding; }
    bool hasBeenCanceled() const { return m_hasBeenCanceled; }
    // 0 when cancelled or nothing is chosen, else the tag of the chosen item.
    quint32 selectedEncoding() const;

    void cancel(QObject *sender = nullptr);
    // Anything but the confirming button (Cancel, Escape) cancels the import.
    void close(QObject *sender = nullptr) override;

    QString nibName() const override { return QStringLiteral("GedcomCustomEncodingSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return false; }
    QSize minSheetSize() const override { return QSize(1, 1); }
    int headerStyle() const override { return 2; }

    QLabel *autoDetectedEncodingTextField() const { return m_autoDetectedEncodingTextField; }
    QComboBox *encodingToUsePopupButton() const { return m_encodingToUsePopupButton; }
    QLabel *previousEncodingExplanationTextField() const
    {
        return m_previousEncodingExplanationTextField;
    }
    QLabel *previousEncodingTextField() const { return m_previousEncodingTextField; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;

private:
    void updateOkButton();

    quint32 m_proposedEncoding = 0;
    quint32 m_previouslyUsedEncoding = 0;
    bool m_hasBeenCanceled = false;
    QPointer<QLabel> m_autoDetectedEncodingTextField;
    QPointer<QComboBox> m_encodingToUsePopupButton;
    QPointer<QLabel> m_previousEncodingExplanationTextField;
    QPointer<QLabel> m_previousEncodingTextField;
    QPointer<QPushButton> m_okButton;
    QPointer<QPushButton> m_cancelButton;
};
