/*
 * Sizes the gap and lets mouse events pass through it.
 */
#include "ButtonBarSpacer.h"

ButtonBarSpacer::ButtonBarSpacer(int spacing, QWidget *parent)
    : QWidget(parent)
    , m_spacing(spacing)
{
    setGeometry(0, 0, spacing, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
