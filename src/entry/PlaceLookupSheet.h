#pragma once

#include "PlaceLookupView.h"
#include "panes/BaseSheet.h"

#include <QPushButton>
#include <QPointer>

class ConfigurationView;

// Hosts a configured lookup view with commit and cancel buttons and a popover of the query's
// settings. A double click on a match commits as the commit button does.
class PlaceLookupSheet : public BaseSheet, public PlaceLookupViewDelegate
{
    Q_OBJECT
public:
    // Takes the view.
    explicit PlaceLookupSheet(PlaceLookupView *configuredPlaceLookupView, QObject *parent = nullptr);
    ~PlaceLookupSheet() override;

    QString nibName() const override { return QStringLiteral("PlaceLookupSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(1000, 700); }
    QSize maxSheetSize() const override { return QSize(3000, 3000); }
    QSize initialSheetSizeWithBottomBarHeight(int bottomBarHeight, int titleBarHeight) const override;

    PlaceLookupView *placeLookupView() const { return m_placeLookupView; }
    QPushButton *commitButton() const { return m_commitButton; }
    QPushButton *settingsButton() const { return m_settingsButton; }
    // The query's settings while their popover was opened (else null).
    ConfigurationView *queryConfigurationView() const;

    void cancel();
    void commit(QObject *sender = nullptr);
    void openQueryConfigurationView(QWidget *sender);

    void placeLookupViewDidChangeCanCommitState(PlaceLookupView *view) override;
    void placeLookupViewDidDoubleClickSelectedPlace(PlaceLookupView *view) override;
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillClose() override;

private:
    void updateBottomBarButtons();

    QPointer<PlaceLookupView> m_placeLookupView;
    QPointer<QPushButton> m_commitButton;
    QPointer<QPushButton> m_settingsButton;
    QPointer<ConfigurationView> m_configurationView;
    bool m_tornDown = false;
};
