#pragma once

#include "platform/widgets/PopoverWindow.h"

class QLabel;

// The popover of an inline help button: the help text wrapped to a given width, in a small font.
class InlineHelpWidget : public PopoverWindow
{
    Q_OBJECT
public:
    InlineHelpWidget(const QString &helpString, int width, QWidget *parent = nullptr);
    QLabel *helpLabel() const { return m_label; }
    void widgetDidOpen();

private:
    QLabel *m_label;
};
