/*
 * Shows the option sets of an editor's selection in a panel, or a placeholder text when there is
 * no panel. Subclasses supply the option sets, the text and the connection that reports changes.
 * An update goes through updateConfigurationView, which replaces the panel if needed, then settles
 * the placeholder, then lays out both. Following the editor starts once the pane is added and ends
 * on removal or teardown.
 */
#include "EditorInspectorColumn.h"

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarButton.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>

EditorInspectorColumn::~EditorInspectorColumn()
{
    teardown();
}

bool EditorInspectorColumn::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->resize(100, 100);
    view->installEventFilter(this);
    setContentView(view);
    return true;
}

bool EditorInspectorColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize)
        layoutConfigurationView();
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

void EditorInspectorColumn::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    // A live connection means the column already follows the editor, so a repeated call does not
    // connect twice. If there was no editor, the connection stays empty and a later call tries
    // again.
    if (m_inspectorTornDown || m_editorConnection)
        return;
    m_editorConnection = observeConfigurationsToDisplay();
    if (m_editorConnection)
        updateConfigurationView();
}

void EditorInspectorColumn::subViewWillBeRemoved()
{
    BaseFunctionPaneContainerSubViewController::subViewWillBeRemoved();
    disconnect(m_editorConnection);
    m_editorConnection = {};
}

void EditorInspectorColumn::updateConfigurationView()
{
    if (m_inspectorTornDown || !contentView())
        return;
    const QList<ConfigurationUserInterface *> configurations = configurationsToDisplay();
    // The same option sets keep their panel (their values follow by themselves).
    ConfigurationView *shown = m_panel.configurationView();
    // The lists are compared by pointer and order: with [A, B] shown, another [A, B] keeps the
    // panel, while [B, A] replaces it.
    if (!shown || configurations.isEmpty() || shown->configurationUserInterfaceObjectsToDisplay() != configurations)
        m_panel.show(configurations, contentView(), this);
    // Must come after the panel is settled, because the placeholder depends on whether a panel
    // exists.
    updatePlaceholder();
    layoutConfigurationView();
}

void EditorInspectorColumn::updatePlaceholder()
{
    if (m_panel.configurationView()) {
        // This also removes the label's effect and animation and clears the QPointer, so the next
        // time there is no panel a new label fades in.
        delete m_placeholderLabel.data();
        return;
    }
    if (!contentView())
        return;
    if (!m_placeholderLabel) {
        m_placeholderLabel = new QLabel(contentView());
        m_placeholderLabel->setWordWrap(true);
        m_placeholderLabel->setAlignment(Qt::AlignCenter);
        m_placeholderLabel->setForegroundRole(QPalette::PlaceholderText);
        auto *opacity = new QGraphicsOpacityEffect(m_placeholderLabel);
        opacity->setOpacity(0);
        m_placeholderLabel->setGraphicsEffect(opacity);
        auto *fade = new QPropertyAnimation(opacity, "opacity", m_placeholderLabel);
        fade->setDuration(FadeInDurationMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        m_placeholderLabel->show();
    }
    // Also reached with an existing label, whose text then changes without a second fade.
    m_placeholderLabel->setText(placeholderText());
}

void EditorInspectorColumn::layoutConfigurationView()
{
    QWidget *view = contentView();
    if (!view)
        return;
    m_panel.layoutInRect(view->rect());
    if (m_placeholderLabel) {
        // In a view of 300 x 400 the limit is 180 x 200. A hint of 500 x 20 is cut to 180 wide,
        // and the height is then asked for again because the narrower text wraps onto more lines.
        const QSize limit(int(view->width() * 0.6), int(view->height() * 0.5));
        QSize size = m_placeholderLabel->sizeHint().boundedTo(limit);
        size.setHeight(std::min(limit.height(), m_placeholderLabel->heightForWidth(size.width())));
        QRect r(QPoint(), size);
        r.moveCenter(view->rect().center());
        m_placeholderLabel->setGeometry(r);
    }
}

void EditorInspectorColumn::teardown()
{
    if (!m_inspectorTornDown) {
        // Set before the panel goes, so that an update arriving meanwhile returns early.
        m_inspectorTornDown = true;
        disconnect(m_editorConnection);
        if (QWidget *view = contentView())
            view->removeEventFilter(this);
        m_panel.teardown();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}
