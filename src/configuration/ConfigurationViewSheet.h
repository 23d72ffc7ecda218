#pragma once

#include "panes/BaseSheet.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class ConfigurationView;
#include <QPushButton>

// A panel shown as a sheet: the panel with a 10-point margin, and a bottom bar of buttons from
// right to left (the first is the default button, the second takes Escape). The sheet's result
// is the index of the button that closed it. While open the panel's window for sheets is the
// sheet's window, so dialogs of its controls open on the sheet. The panel goes back to its
// previous parent when the sheet is torn down.
class ConfigurationViewSheet : public BaseSheet
{
    Q_OBJECT
public:
    ConfigurationViewSheet(ConfigurationView *configurationView, const QStringList &buttonTitles);
    ~ConfigurationViewSheet() override;

    ConfigurationView *configurationView() const { return m_configurationView; }
    const QStringList &buttonTitles() const { return m_buttonTitles; }
    QList<QPushButton *> buttons() const;

    QString nibName() const override { return QString(); }
    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(100, 100); }
    void close(QObject *sender = nullptr) override;
    void teardown() override;

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;
    void sheetWillAppear() override;

private:
    QPointer<ConfigurationView> m_configurationView;
    QPointer<QWidget> m_previousParent;
    QStringList m_buttonTitles;
    QList<QPointer<QPushButton>> m_buttons;
};
