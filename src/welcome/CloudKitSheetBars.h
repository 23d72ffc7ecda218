#pragma once

class BaseSheet;
class QProgressBar;
class QWidget;

// Small parts the cloud sheets share: the bottom bar with a single Done button that confirms
// and closes the sheet, and the small busy indicator.
class CloudKitSheetBars
{
public:
    static QWidget *doneBottomBar(BaseSheet *sheet);
    static QProgressBar *busyIndicator(QWidget *parent, int width = 40);
};
