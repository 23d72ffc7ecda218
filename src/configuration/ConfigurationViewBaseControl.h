#pragma once

#include "ConfigurationView.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

// The root of the group and leaf controls of an options panel. A control knows its panel (not
// owned), the panel's display intent and its place in the group tree; groups size it with
// requiredHeightForWidth, give it a frame and call layoutSubviews. Frames are set in code.
class ConfigurationViewBaseControl : public QWidget
{
    Q_OBJECT
public:
    ConfigurationViewBaseControl(ConfigurationView *configurationView, int displayIntent);
    ~ConfigurationViewBaseControl() override;

    // Forgets the panel and the identifiers; subclasses release their views first. Safe twice.
    virtual void teardown();
    virtual void createUserInterface() { buildSubviews(); }
    virtual void buildSubviews() {}
    virtual int requiredHeightForWidth(int width)
    {
        Q_UNUSED(width)
        return 0;
    }
    virtual void layoutSubviews() {}
    // Chains the control's key views after previous and answers the control's last one.
    virtual QWidget *assignNecessaryKeyViewsWithPreviousKeyViewAndReturnNewOne(QWidget *previous)
    {
        return previous;
    }
    virtual QWidget *lastKeyView() const { return nullptr; }
    virtual int additionalSpacingAfterControl() const { return 0; }
    virtual int additionalSpacingBeforeControl() const { return 0; }
    virtual bool mayExpandHeightToFillEmptySpace() const { return false; }
    // What the group layout reads of a child besides its heights.
    virtual bool prefersTwoColumnLayout() const { return false; }
    virtual bool preferresLargerMarginAfterControl() const { return false; }

    ConfigurationView *configurationView() const { return m_configurationView; }
    int displayIntent() const { return m_displayIntent; }
    bool isTornDown() const { return m_tornDown; }

    QString majorGroupIdentifier() const { return m_majorGroupIdentifier; }
    void setMajorGroupIdentifier(const QString &id) { m_majorGroupIdentifier = id; }
    QString midGroupIdentifier() const { return m_midGroupIdentifier; }
    void setMidGroupIdentifier(const QString &id) { m_midGroupIdentifier = id; }
    QString midGroupPlacementIdentifier() const { return m_midGroupPlacementIdentifier; }
    void setMidGroupPlacementIdentifier(const QString &id) { m_midGroupPlacementIdentifier = id; }
    QString minorGroupIdentifier() const { return m_minorGroupIdentifier; }
    void setMinorGroupIdentifier(const QString &id) { m_minorGroupIdentifier = id; }

    // The system font of a control size (0 regular, 1 small, 2 mini, 3 large).
    static QFont systemFontForControlSize(int controlSize, bool bold = false);
    // Links next after previous in the keyboard loop (nothing when either is missing).
    static void chainKeyView(QWidget *previous, QWidget *next);

protected:
    void setTornDown() { m_tornDown = true; }

private:
    QPointer<ConfigurationView> m_configurationView;
    int m_displayIntent = 0;
    bool m_tornDown = false;
    QString m_majorGroupIdentifier;
    QString m_midGroupIdentifier;
    QString m_midGroupPlacementIdentifier;
    QString m_minorGroupIdentifier;
};
