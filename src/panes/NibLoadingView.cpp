/*
 * Makes a widget that hosts the content view built by its nib. initWithSuperview sets the widget's
 * size, loads the nib and then joins the superview; loadNib relies on that order, because the size
 * decides whether the content follows the widget or the widget follows the content. The nib is
 * built once, so a removed view can be given a new superview without building again.
 */
#include "panes/NibLoadingView.h"

#include "panes/NibCache.h"
#include "panes/ViewFiller.h"

#include <QDebug>

NibLoadingView::NibLoadingView(QWidget *parent)
    : QWidget(parent)
{
}

NibLoadingView::~NibLoadingView()
{
    NibLoadingView::teardown();
}

void NibLoadingView::initWithSuperview(QWidget *superview, bool adjustViewSizeToSuperview)
{
    setGeometry(superview ? QRect(QPoint(0, 0), superview->size()) : QRect());
    m_adjustSizeToSuperview = superview && adjustViewSizeToSuperview;
    loadNib();
    if (m_nibHasBeenLoaded && superview) {
        setParent(superview);
        if (m_adjustSizeToSuperview)
            ViewFiller::fill(this, superview);
        show();
    }
}

void NibLoadingView::loadNib()
{
    const QString name = nibName();
    if (m_nibHasBeenLoaded || name.isEmpty())
        return;
    const NibCache::Builder *builder = NibCache::nibNamed(name);
    if (!builder) {
        qWarning().noquote() << QStringLiteral("Nib named '%1' failed loading from Class %2")
                                    .arg(name, QString::fromLatin1(metaObject()->className()));
        return;
    }
    // Stays true even if the builder returns no content view; initWithSuperview then still adds
    // the empty widget, but the load hooks are not called.
    m_nibHasBeenLoaded = true;
    m_contentView = (*builder)(this).contentView;
    if (!m_contentView)
        return;
    const QSize contentSize = m_contentView->size();
    if (m_adjustSizeToSuperview) {
        // An adjusting view with no area yet takes the content's size; otherwise the content is
        // stretched to the view, for example to 400 by 300 in a superview of that size.
        if (geometry().isNull() || size().isEmpty())
            setGeometry(QRect(QPoint(0, 0), contentSize));
        else
            m_contentView->setGeometry(QRect(QPoint(0, 0), size()));
    } else {
        resize(contentSize);
    }
    m_contentView->setParent(this);
    m_contentView->show();
    contentViewDidAddToSuperView();
    nibDidLoad();
}

void NibLoadingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_contentView && m_adjustSizeToSuperview)
        m_contentView->setGeometry(rect());
}

void NibLoadingView::removeFromSuperview()
{
    contentViewWillBeRemovedFromSuperView();
    ViewFiller::stopFilling(this);
    hide();
    setParent(nullptr);
}

void NibLoadingView::teardown() {}
