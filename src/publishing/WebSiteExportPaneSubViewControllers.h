/*
 * Splits the web site editor into two column controllers and the two pages of the inspector
 * column. Both pages are constructed with the inspector and the editor pane, and hand out their
 * configuration view through an EditorInspectorPanel they hold by value. Widgets, pane and
 * controller are held through QPointer, so such a reference turns null when its object is
 * destroyed and has to be tested before use. The inspector column derives first from its
 * QObject-based controller, as moc requires, and then from the selection delegate protocol.
 */
#pragma once

#include "charts_reports/SavedObjectEditorSupport.h"
#include "configuration/ConfigurationView.h"
#include "lists/inspector/SegmentedInspectorContentView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"
#include "corewidgets/WebSitePreviewView.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "publishing/WebSiteExportThemeSelectionView.h"

#include <QLabel>
#include <QPointer>

class WebSiteExportEditWebSitePane;
class WebSiteExportThemeSelectionView;
class WebSitePreviewView;

// The preview column of the web site editor.
class WebSiteExportPane_PreviewSubViewController : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    using BaseFunctionPaneContainerSubViewController::BaseFunctionPaneContainerSubViewController;
    ~WebSiteExportPane_PreviewSubViewController() override;
    bool showHeaderTab() const override { return false; }
    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;
    // Null until the preview has been created, and again once the widget is destroyed. Converting
    // the QPointer here needs the full type, so the include of WebSitePreviewView.h has to stay
    // beside the forward declaration.
    WebSitePreviewView *previewView() const { return m_previewView; }

private:
    WebSiteExportEditWebSitePane *pane() const;
    QPointer<WebSitePreviewView> m_previewView;
    // A null m_previewView could not replace this flag: the pointer is also null before the view
    // is created.
    bool m_previewTornDown = false;
};

// The inspector column: the settings page and the themes page.
class WebSiteExportPane_InspectorSubViewController : public BaseFunctionPaneContainerSubViewController,
                                                     public SegmentedInspectorViewSelectionDelegateProtocol
{
    Q_OBJECT
public:
    using BaseFunctionPaneContainerSubViewController::BaseFunctionPaneContainerSubViewController;
    ~WebSiteExportPane_InspectorSubViewController() override;
    bool showHeaderTab() const override { return false; }
    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    // The inspector column handles its removal as a step apart from teardown; the preview column
    // declares no such override.
    void subViewWillBeRemoved() override;
    void teardown() override;
    void updateContentViews() {}
    SegmentedInspectorView *segmentedInspectorView() const { return m_segmentedInspectorView; }

    // The pages list no objects: the inspector asks nothing that matters.
    std::optional<bool> segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        // An empty optional differs from false: the delegate gives no answer at all instead of
        // refusing multiple selection.
        return std::nullopt;
    }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override { return true; }
    // A constant answer, so a read-only state of the pane does not reach the inspector by this
    // way.
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override { return false; }

private:
    WebSiteExportEditWebSitePane *pane() const;
    QPointer<SegmentedInspectorView> m_segmentedInspectorView;
    bool m_inspectorTornDown = false;
};

// The inspector page of the site's settings.
class WebSiteExportInspectorWebSiteSettingsContentView : public SegmentedInspectorContentView
{
    Q_OBJECT
public:
    WebSiteExportInspectorWebSiteSettingsContentView(const QRect &frame, SegmentedInspectorView *inspector,
                                                     WebSiteExportEditWebSitePane *pane);
    ~WebSiteExportInspectorWebSiteSettingsContentView() override;
    QString title() const override;
    QImage icon() const override;
    // Has to differ from the identifier of the themes page, or the two pages could not be told
    // apart by it.
    QString identifier() const override { return QStringLiteral("WebSiteExportPane_WebSiteSettings_ContentView"); }
    void addSubviews() override;
    void layoutSubViewsInRect(const QRect &rect) override;
    void teardown() override;
    void updateSubViews();
    ConfigurationView *configurationView() const { return m_panel.configurationView(); }

private:
    // Weak, because the page does not own the pane and may still exist when the pane is gone.
    QPointer<WebSiteExportEditWebSitePane> m_pane;
    EditorInspectorPanel m_panel;
    bool m_pageTornDown = false;
};

// The inspector page of the themes: the bar that switches themes, and the selected theme's
// settings (a placeholder text while none is selected).
class WebSiteExportInspectorThemesContentView : public SegmentedInspectorContentView
{
    Q_OBJECT
public:
    WebSiteExportInspectorThemesContentView(const QRect &frame, SegmentedInspectorView *inspector,
                                            WebSiteExportEditWebSitePane *pane);
    ~WebSiteExportInspectorThemesContentView() override;
    QString title() const override;
    QImage icon() const override;
    // The themes page answers with the GeneralSettings string, so code that looks this page up by
    // identifier must use that one and not a name derived from the class.
    QString identifier() const override { return QStringLiteral("WebSiteExportPane_GeneralSettings_ContentView"); }
    void addSubviews() override;
    void layoutSubViewsInRect(const QRect &rect) override;
    void teardown() override;
    void updateConfigurationView();
    void updatePlaceholder();
    ConfigurationView *configurationView() const { return m_panel.configurationView(); }
    WebSiteExportThemeSelectionView *themeSelectionView() const { return m_themeSelectionView; }
    QLabel *placeholderLabel() const { return m_placeholderLabel; }

private:
    QPointer<WebSiteExportEditWebSitePane> m_pane;
    // Held apart from m_pane: either object can go away first, so a live pane does not prove a
    // live controller.
    QPointer<WebSiteExportController> m_controller;
    QPointer<WebSiteExportThemeSelectionView> m_themeSelectionView;
    QPointer<QLabel> m_placeholderLabel;
    EditorInspectorPanel m_panel;
    // Starts as a null rectangle of width and height 0, so code that reads it before it is set
    // sees an empty area.
    QRect m_contentRect;
    bool m_pageTornDown = false;
};
