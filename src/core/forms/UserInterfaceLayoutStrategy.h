#pragma once

#include <QList>
#include <QMargins>

// One way of placing layoutables, chosen by the layouter among several by the available width:
// the strategy with the largest minimumWidth not above the width applies (the first one when
// none fits). All numbers are whole points.
struct UserInterfaceLayoutStrategy
{
    enum Kind {
        VerticalStack, // one below the other, full width
        Rows,          // left to right by preferredWidth, wrapping into new rows
        FixedColumns,  // equal columns filled row by row
        PackedColumns, // equal columns, each item below the last of its column
    };

    Kind kind = VerticalStack;
    int minimumWidth = 0;
    int numberOfColumns = 1;
    int horizontalSpacing = 8;
    int verticalSpacing = 6;
    QMargins margins;

    static UserInterfaceLayoutStrategy verticalStack(int spacing = 6, QMargins margins = {})
    {
        UserInterfaceLayoutStrategy s;
        s.verticalSpacing = spacing;
        s.margins = margins;
        return s;
    }
    static UserInterfaceLayoutStrategy rows(int horizontalSpacing = 8, int verticalSpacing = 6,
                                            QMargins margins = {})
    {
        UserInterfaceLayoutStrategy s;
        s.kind = Rows;
        s.horizontalSpacing = horizontalSpacing;
        s.verticalSpacing = verticalSpacing;
        s.margins = margins;
        return s;
    }
    static UserInterfaceLayoutStrategy columns(Kind kind, int numberOfColumns,
                                               int horizontalSpacing = 8, int verticalSpacing = 6,
                                               QMargins margins = {})
    {
        UserInterfaceLayoutStrategy s;
        s.kind = kind;
        s.numberOfColumns = numberOfColumns;
        s.horizontalSpacing = horizontalSpacing;
        s.verticalSpacing = verticalSpacing;
        s.margins = margins;
        return s;
    }
    UserInterfaceLayoutStrategy fromWidth(int width) const
    {
        UserInterfaceLayoutStrategy s = *this;
        s.minimumWidth = width;
        return s;
    }

    bool operator==(const UserInterfaceLayoutStrategy &other) const = default;
};

using UserInterfaceLayoutStrategies = QList<UserInterfaceLayoutStrategy>;
