/*
 * Builds a pane's empty content view on demand and deletes it at teardown, which does its work
 * once however often it is called.
 */
#include "PreferencePane.h"

#include <QWidget>

PreferencePane::PreferencePane() = default;

PreferencePane::~PreferencePane()
{
    // Runs this class's version even for a subclass, so an override needs a call from the subclass
    // destructor.
    teardown();
}

void PreferencePane::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    delete m_contentView.data(); // also when the window holds it at the moment
}

void PreferencePane::loadNib()
{
    if (m_nibName.isEmpty() || m_contentView)
        return;
    makeContentView(QSize(DefaultWidth, DefaultHeight));
}

QWidget *PreferencePane::makeContentView(const QSize &size)
{
    if (!m_contentView) {
        m_contentView = new QWidget;
        m_contentView->setObjectName(m_nibName);
    }
    m_contentView->resize(size);
    return m_contentView;
}
