#pragma once

#include "panes/BaseSheet.h"
#include "controls/WebPageView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <functional>

class WebPageView;

// Lets the user type a web address, shows the page in an embedded browser and hands the
// address and the page's title to whoever opened it; the sheet itself stores nothing.
//
// Only addresses the core accepts as web-site addresses (http and https) enable Save and load,
// after a short pause in typing (LoadDelayMilliseconds) or at once on Return, not on every
// keystroke. When a page has loaded the field shows its full address.
class AddURLSheet : public BaseSheet
{
    Q_OBJECT
public:
    static constexpr int LoadDelayMilliseconds = 500;
    using SaveAction = std::function<void(const QUrl &url, const QString &title)>;

    explicit AddURLSheet(QObject *parent = nullptr);
    ~AddURLSheet() override;
    void teardown() override;

    QObject *saveTarget() const { return m_saveTarget; }
    void setSaveTarget(QObject *target) { m_saveTarget = target; }
    const SaveAction &saveAction() const { return m_saveAction; }
    void setSaveAction(SaveAction action) { m_saveAction = std::move(action); }

    QString nibName() const override { return QStringLiteral("AddURLSheet"); }
    QString titleForHeader() const override;
    int headerStyle() const override { return 0; }
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(500, 500); }
    QSize maxSheetSize() const override { return QSize(1500, 1500); }

    QLineEdit *urlTextField() const { return m_urlTextField; }
    WebPageView *webView() const { return m_webView; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    // The address a load is waiting for (empty when none is pending).
    QUrl pendingURL() const { return m_pendingURL; }

    void controlTextDidChange();
    void webViewDidFinishNavigation();
    void save();

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;

private:
    void loadPendingURL();

    QPointer<QObject> m_saveTarget;
    SaveAction m_saveAction;
    QPointer<QLineEdit> m_urlTextField;
    QPointer<WebPageView> m_webView;
    QPointer<QLabel> m_unavailableLabel;
    QPointer<QPushButton> m_saveButton;
    QPointer<QPushButton> m_cancelButton;
    QTimer m_loadTimer;
    QUrl m_pendingURL;
};
