#pragma once

class BaseSheet;
class QPushButton;
class QWidget;

// The bottom bar of the book sheets: Cancel closes the sheet and leaves the item as it was,
// Done is the default button and is connected by each sheet to its own completion.
QWidget *bookSheetCancelDoneBottomBar(BaseSheet *sheet, QPushButton **cancelButton, QPushButton **doneButton);
