#pragma once

class QWidget;

// Keeps a child view as large as its parent from now on (the width- and height-sizable
// autoresizing of the views the panes are placed in). The link ends with either view.
namespace ViewFiller {

void fill(QWidget *child, QWidget *parent);
void stopFilling(QWidget *child);

} // namespace ViewFiller
