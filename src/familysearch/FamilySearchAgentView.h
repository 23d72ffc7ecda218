#pragma once

#include "core/familysearch/FamilySearchAgentReadAction.h"
#include "familysearch/FamilySearchBaseContentView.h"

#include <memory>

#include <QLineEdit>
#include <QPushButton>

// The contact card of a FamilySearch user: name, account, FamilySearch ID, phone, mailing
// address and e-mail, read once when the view is made. Send E-mail writes to the address with
// the user's mail program; it stays disabled unless the address is one plain address.
class FamilySearchAgentView : public FamilySearchBaseContentView
{
    Q_OBJECT
public:
    static inline const QSize ContentSize = QSize(493, 222);

    FamilySearchAgentView(const QString &familySearchAgentID, FamilySearchDocumentManager *manager,
                          QWidget *parent = nullptr);
    ~FamilySearchAgentView() override;
    void teardown() override;

    QString familySearchAgentID() const { return m_familySearchAgentID; }
    const FamilySearchAgent &agent() const { return m_agent; }
    QLineEdit *nameTextField() const { return m_nameTextField; }
    QLineEdit *accountTextField() const { return m_accountTextField; }
    QLineEdit *familySearchIDTextField() const { return m_familySearchIDTextField; }
    QLineEdit *phoneTextField() const { return m_phoneTextField; }
    QLineEdit *mailingAddressTextField() const { return m_mailingAddressTextField; }
    QLineEdit *emailTextField() const { return m_emailTextField; }
    QPushButton *sendEmailButton() const { return m_sendEmailButton; }

    // The address to write to, or an empty one when the text is not one plain address.
    static QUrl mailtoURLForAddress(const QString &address);
    void sendEmail();
    void setNibOutlets(const QList<QLineEdit *> &fields, QPushButton *sendEmailButton);

protected:
    QString nibName() const override { return QStringLiteral("FamilySearchAgentView"); }
    void nibDidLoad() override;

private:
    void fillInformations();

    QString m_familySearchAgentID;
    FamilySearchAgent m_agent;
    std::unique_ptr<FamilySearchAgentReadAction> m_action;
    QPointer<QLineEdit> m_nameTextField;
    QPointer<QLineEdit> m_accountTextField;
    QPointer<QLineEdit> m_familySearchIDTextField;
    QPointer<QLineEdit> m_phoneTextField;
    QPointer<QLineEdit> m_mailingAddressTextField;
    QPointer<QLineEdit> m_emailTextField;
    QPointer<QPushButton> m_sendEmailButton;
};
