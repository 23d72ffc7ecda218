#pragma once

#include <QByteArray>
#include <QList>

// PDF documents written byte by byte, for what a PDF writer never makes.
namespace HandMadePdf {
// The objects numbered from 1 (the first is the catalogue), with their cross-reference table.
QByteArray fromObjects(const QList<QByteArray> &objects);
// A page tree whose only node lists itself as its page (238 bytes).
QByteArray selfLoopingPageTree();
// Two page-tree nodes that list each other.
QByteArray twoNodeLoopingPageTree();
// A page whose chain of parents runs in a circle.
QByteArray loopingParents();
// One empty page of the given size in points.
QByteArray onePage(int width = 612, int height = 792);
} // namespace HandMadePdf
