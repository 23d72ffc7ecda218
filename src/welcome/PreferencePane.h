#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QWidget>

// One pane of the preferences window: a content view, the label and icon of its toolbar item
// and its identifier (the "nib name", the name of the content it builds). Subclasses build their
// controls in loadNib() (after the base), refresh them in update() and store pending edits in
// paneWillBeRemoved(). The base builds an empty content view.
class PreferencePane : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 400;
    static constexpr int DefaultHeight = 300;

    PreferencePane();
    ~PreferencePane() override;
    virtual void teardown();

    QWidget *contentView() const { return m_contentView; }
    QString paneName() const { return m_paneName; }
    void setPaneName(const QString &name) { m_paneName = name; }
    QString nibName() const { return m_nibName; }
    void setNibName(const QString &name) { m_nibName = name; }
    // The image name of the toolbar item (a name of the image catalog).
    QString iconName() const { return m_iconName; }
    void setIconName(const QString &name) { m_iconName = name; }

    // Nothing without a nib name; else makes the content view (once).
    virtual void loadNib();
    // The pane is about to be shown, or the window reopens on it.
    virtual void update() {}
    // The pane is being replaced, or the window closes.
    virtual void paneWillBeRemoved() {}

protected:
    // Subclasses fill the content view made by the base.
    QWidget *makeContentView(const QSize &size);

private:
    QPointer<QWidget> m_contentView;
    QString m_paneName;
    QString m_nibName;
    QString m_iconName;
    bool m_tornDown = false;
};
