// The card picture atlas: pages come one at a time within the byte budget, the least recently
// used picture gives up its slot, a frame's own pictures are never taken, and given never
// overlap.

#include "core/trees/VirtualTreeTextureAtlas.h"

#include <QSet>
#include <QTest>

// Each test makes its own atlas. Tests pass nullptr for the slot where only success matters, and
// call beginFrame before inserting, since the frame decides which pictures may be replaced.
class TestVirtualTreeTextureAtlas : public QObject
{
    Q_OBJECT

private slots:
    // The expected counts fit a page side of 2048: cards of 160 by 208 give 12 columns and 9 rows,
    // those of 256 by 128 give 8 and 16. A budget of 1000 bytes still yields one page, and an
    // oversized slot takes a whole page for itself.
    void budgetBoundsThePages_data()
    {
        QTest::addColumn<QSize>("slot");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("perPage");
        QTest::newRow("default budget, 3D tree cards") << QSize(160, 208) << VirtualTreeTextureAtlas::DefaultMaximumBytes << 4 << 12 * 9;
        QTest::newRow("default budget, interactive cards") << QSize(256, 128) << VirtualTreeTextureAtlas::DefaultMaximumBytes << 4 << 8 * 16;
        QTest::newRow("less than a page still gives one") << QSize(256, 128) << qint64(1000) << 1 << 8 * 16;
        QTest::newRow("a slot larger than a page is cut to it") << QSize(5000, 5000) << VirtualTreeTextureAtlas::BytesPerPage * 2 << 2 << 1;
    }
    void budgetBoundsThePages()
    {
        QFETCH(QSize, slot);
        QFETCH(qint64, budget);
        QFETCH(int, pages);
        QFETCH(int, perPage);
        VirtualTreeTextureAtlas atlas(slot, budget);
        QCOMPARE(atlas.slotsPerPage(), perPage);
        // The limit is known from the budget at once, while pages are only made as pictures need
        // them.
        QCOMPARE(atlas.maximumPages(), pages);
        QCOMPARE(atlas.pageCount(), 0);
        // Filling it frame by frame never goes past the budget (nor 64 MB).
        quint64 key = 1;
        // Each frame inserts just over half the capacity under new keys. With 4 pages of 108 slots
        // that is 217 a frame, so the second frame already exceeds the 432 slots and older
        // pictures must give way.
        for (int frame = 0; frame < 6; ++frame) {
            atlas.beginFrame();
            for (int i = 0; i < atlas.capacity() / 2 + 1; ++i)
                QVERIFY(atlas.insert(key++, nullptr) || i >= atlas.capacity());
        }
        QCOMPARE(atlas.pageCount(), pages);
        QVERIFY(atlas.byteSize() <= std::max(budget, VirtualTreeTextureAtlas::BytesPerPage));
        QVERIFY(atlas.byteSize() <= VirtualTreeTextureAtlas::DefaultMaximumBytes);
        // Replacing pictures keeps the atlas exactly full: a new one takes over one old slot.
        QCOMPARE(atlas.residentCount(), atlas.capacity());
    }

    // Five frames set up a known order of use; the last one inserts two new pictures and checks
    // which old ones leave.
    void leastRecentlyUsedGoesFirst()
    {
        // One page of four given.
        VirtualTreeTextureAtlas atlas(QSize(1024, 1024), VirtualTreeTextureAtlas::BytesPerPage);
        QCOMPARE(atlas.capacity(), 4);
        atlas.beginFrame();
        for (quint64 key : {1, 2, 3, 4})
            QVERIFY(atlas.insert(key, nullptr));
        // Later frames use 1 and 3 again: 2 is the oldest, then 4.
        atlas.beginFrame();
        QVERIFY(atlas.find(1, nullptr));
        atlas.beginFrame();
        QVERIFY(atlas.find(3, nullptr));
        VirtualTreeTextureAtlas::Slot slotOf2;
        VirtualTreeTextureAtlas::Slot slot;
        QVERIFY(atlas.find(2, &slotOf2));
        atlas.beginFrame();
        // The order within a frame counts as well. After this frame 4 was last used longest ago,
        // then come 1, 3 and 2, so 5 replaces 4 and 6 replaces 1.
        QVERIFY(atlas.find(1, nullptr));
        QVERIFY(atlas.find(3, nullptr));
        QVERIFY(atlas.find(2, nullptr));
        // Without a new frame 1, 2 and 3 would still belong to the current one and could not be
        // replaced.
        atlas.beginFrame();
        QVERIFY(atlas.insert(5, &slot));
        QVERIFY(!atlas.contains(4));
        QVERIFY(atlas.insert(6, &slot));
        QVERIFY(!atlas.contains(1));
        QVERIFY(atlas.contains(2) && atlas.contains(3));
        QCOMPARE(atlas.residentCount(), 4);
    }

    void framePicturesAreNeverTaken()
    {
        VirtualTreeTextureAtlas atlas(QSize(1024, 1024), VirtualTreeTextureAtlas::BytesPerPage);
        atlas.beginFrame();
        for (quint64 key : {1, 2, 3, 4})
            QVERIFY(atlas.insert(key, nullptr));
        // The same frame wants a fifth: there is no room until the next frame.
        QVERIFY(!atlas.insert(5, nullptr));
        // The refused insert must not have pushed anything out.
        QVERIFY(atlas.contains(1) && atlas.contains(4));
        atlas.beginFrame();
        QVERIFY(atlas.insert(5, nullptr));
        // A resident key is found, not inserted twice.
        VirtualTreeTextureAtlas::Slot first, again;
        // The key is already resident, so both calls give the slot it has, and the count stays at
        // four: 5 and the three older pictures that remain.
        QVERIFY(atlas.insert(5, &first));
        QVERIFY(atlas.insert(5, &again));
        QCOMPARE(first.rect, again.rect);
        QCOMPARE(atlas.residentCount(), 4);
    }

    // Fills two pages within one frame, then compares all slots. At 300 by 170 a page side of 2048
    // holds 6 columns and 12 rows, so 144 slots in all.
    void slotsNeverOverlapAndLieInTheirPage()
    {
        VirtualTreeTextureAtlas atlas(QSize(300, 170), VirtualTreeTextureAtlas::BytesPerPage * 2);
        atlas.beginFrame();
        QList<VirtualTreeTextureAtlas::Slot> given;
        for (quint64 key = 1; key <= quint64(atlas.capacity()); ++key) {
            VirtualTreeTextureAtlas::Slot slot;
            QVERIFY(atlas.insert(key, &slot));
            given << slot;
        }
        const QRect page(0, 0, VirtualTreeTextureAtlas::PageSize, VirtualTreeTextureAtlas::PageSize);
        for (int i = 0; i < given.size(); ++i) {
            QVERIFY(page.contains(given[i].rect));
            QCOMPARE(given[i].rect.size(), QSize(300, 170));
            // The slot as fractions of the page, which must stay between 0 and 1.
            const QRectF t = VirtualTreeTextureAtlas::textureRect(given[i]);
            QVERIFY(t.left() > 0 || given[i].rect.left() == 0);
            QVERIFY(QRectF(0, 0, 1, 1).contains(t));
            // Equal places on different pages are fine, so only slots of the same page are
            // compared. Neighbours may touch: a slot covering x 0 to 299 does not intersect one
            // starting at 300.
            for (int j = i + 1; j < given.size(); ++j)
                QVERIFY(given[i].page != given[j].page || !given[i].rect.intersects(given[j].rect));
        }
        // Cleared, the same given serve again without new pages; reset forgets the pages.
        atlas.clear();
        QCOMPARE(atlas.residentCount(), 0);
        atlas.beginFrame();
        VirtualTreeTextureAtlas::Slot slot;
        QVERIFY(atlas.insert(99, &slot));
        // After clear() slots are given out from the start again, beginning at the corner of the
        // first page, and both pages are still there.
        QCOMPARE(slot.page, 0);
        QCOMPARE(slot.rect.topLeft(), QPoint(0, 0));
        QCOMPARE(atlas.pageCount(), 2);
        // Unlike clear(), this gives up the pages along with the pictures.
        atlas.reset();
        QCOMPARE(atlas.pageCount(), 0);
        QVERIFY(!atlas.contains(99));
    }
};

QTEST_MAIN(TestVirtualTreeTextureAtlas)
#include "tst_virtualtreetextureatlas.moc"
