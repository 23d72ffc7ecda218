#pragma once

#include "configuration/ConfigurationView.h"
#include "core/configuration/ConfigurationUserInterface.h"
#include "media/TiledImagesViewer.h"
#include "core/web/WebSiteExportController.h"
#include "panes/BaseSheet.h"
#include "panes/SheetRegistry.h"

#include <QPointer>
#include <QScrollArea>

class ConfigurationView;
class QPushButton;
class WebSiteBaseTheme;
class WebSiteExportController;

// The themes of a web site as thumbnails: drag to reorder, the options menu resets a theme or
// removes it (where the site allows), and the chooser of the sheet's add button adds a theme of
// any kind, the same kind as often as wanted. The chooser edits the one property
// "identifierOfThemeToAdd": setting it adds the theme, and it is cleared again on the next turn.
class ManageWebSiteThemesView : public QWidget, public TiledImagesViewerDelegateProtocol, public ConfigurationUserInterface
{
    Q_OBJECT
public:
    static inline const QString IdentifierOfThemeToAddKey = QStringLiteral("identifierOfThemeToAdd");
    static inline const QString ThemeMajorGroupIdentifier = QStringLiteral("Theme");

    ManageWebSiteThemesView(const QRect &frame, WebSiteExportController *controller, QWidget *parent = nullptr);
    ~ManageWebSiteThemesView() override;
    void teardown();

    TiledImagesViewer *themesImagesViewer() const { return m_themesImagesViewer; }
    ConfigurationView *addThemeConfigurationView() const { return m_addThemeConfigurationView; }
    // Opens the add-theme chooser at the button, or closes it when it was just open there.
    void openAddThemeConfigurationAttachedToView(QWidget *view);
    void createOrUpdateConfigurationViewForAddThemes();
    QString identifierOfThemeToAdd() const { return m_identifierOfThemeToAdd; }
    void setIdentifierOfThemeToAdd(const QString &identifier);
    void resetTheme(WebSiteBaseTheme *theme);
    void removeTheme(WebSiteBaseTheme *theme);
    void layoutViews();

    static QVariant representedObjectForTheme(WebSiteBaseTheme *theme);
    WebSiteBaseTheme *themeForRepresentedObject(const QVariant &object) const;

    // TiledImagesViewerDelegateProtocol
    int numberOfImages() override;
    QVariant representedObjectForImageAtIndex(int index) override;
    void imageForRepresentedObject(const QVariant &object, ImageCompletion completion) override;
    QString titleForRepresentedObject(const QVariant &object) override;
    bool canReorderItemWithRepresentedObject(const QVariant &) override { return true; }
    void reorderItemWithRepresentedObject(const QVariant &object, int toIndex) override;
    QMenu *optionsMenuForRepresentedObject(const QVariant &object) override;
    double edgeRadiusForImageForRepresentedObject(const QVariant &) override { return 10.0; }

    // ConfigurationUserInterface
    QStringList propertyNamesToRequestControlConfigurations() const override;
    ControlConfigurationPointer userInterfaceControlConfigurationForPropertyName(const QString &propertyName) override;
    std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
    userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(const QString &identifier) override;
    QVariant value(const QString &key) const override;
    bool setValue(const QString &key, const QVariant &value) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<WebSiteExportController> m_controller;
    QScrollArea *m_themesImagesViewerScrollView = nullptr;
    TiledImagesViewer *m_themesImagesViewer = nullptr;
    QPointer<ConfigurationView> m_addThemeConfigurationView;
    QString m_identifierOfThemeToAdd;
    bool m_tornDown = false;
};

class ManageWebSiteThemesSheet : public BaseSheet
{
    Q_OBJECT
public:
    explicit ManageWebSiteThemesSheet(WebSiteExportController *controller, QObject *parent = nullptr);
    // Made by class name: the controller of the request's "webSiteExportController" argument,
    // else one of the sheet's own over the request's saved web site (or a new web site).
    static std::unique_ptr<BaseSheet> sheetForRequest(const SheetRequest &request);
    ~ManageWebSiteThemesSheet() override;

    WebSiteExportController *webSiteExportController() const { return m_controller; }
    ManageWebSiteThemesView *manageWebSiteThemesView() const { return m_manageWebSiteThemesView; }
    QPushButton *addThemeButton() const { return m_addThemeButton; }
    QPushButton *doneButton() const { return m_doneButton; }

    QString nibName() const override { return QStringLiteral("ManageWebSiteThemesSheet"); }
    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(700, 400); }
    void teardown() override;

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;

private:
    QPointer<WebSiteExportController> m_controller;
    std::unique_ptr<WebSiteExportController> m_ownController;
    QPointer<QWidget> m_containerView;
    QPointer<ManageWebSiteThemesView> m_manageWebSiteThemesView;
    QPointer<QPushButton> m_addThemeButton;
    QPointer<QPushButton> m_doneButton;
};
