/*
 * Checks that build_mouse_areas turns a nested rectangle list into flat areas in root coordinates,
 * and that broken lists give a message. The small builders make list entries; each test passes a
 * list and a root size, then checks the areas or the error string.
 */
#include <gtest/gtest.h>

#include "element_list.h"
#include "gauge.h"

using namespace host;

namespace {

constexpr MOUSERECT parent(int x, int y, int w, int h) { return {MOUSE_RECT_PARENT, x, y, w, h, -1, 7, 0, 0, nullptr, 0}; }
constexpr MOUSERECT child(int x, int y, int w, int h) { return {MOUSE_RECT_CHILD, x, y, w, h, 5, 0, MOUSE_LEFTSINGLE, 0, nullptr, 0}; }
constexpr MOUSERECT end_parent() { return {MOUSE_RECT_END_PARENT}; }
constexpr MOUSERECT end_list() { return {MOUSE_RECT_EOL}; }

TEST(MouseAreas, NestedBoxesAreRelativeToTheirParentAndTheZeroBoxIsTheRoot) {
    MOUSERECT list[] = {parent(0, 0, 0, 0), child(5, 5, 10, 10), parent(40, 20, 50, 50), child(3, 4, 10, 10),
                        parent(10, 10, 20, 20), child(1, 1, 2, 2), end_parent(), end_parent(), child(0, 90, 5, 5),
                        end_list()};
    std::string error;
    auto areas = build_mouse_areas(list, {200, 100}, error);
    EXPECT_EQ(error, "");
    // Fatal on mismatch, since the loop below uses the size of areas to index the seven expected
    // rows.
    ASSERT_EQ(areas.size(), 7u);
    // Offsets add up through open parents: entry 5 has x = 40 + 10 + 1 = 51. End markers yield no
    // area but use up an index, so 8 follows 5.
    struct Expected {
        int index, x, y, w, h;
    } expected[] = {{0, 0, 0, 200, 100}, {1, 5, 5, 10, 10},   {2, 40, 20, 50, 50}, {3, 43, 24, 10, 10},
                    {4, 50, 30, 20, 20}, {5, 51, 31, 2, 2}, {8, 0, 90, 5, 5}};
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_EQ(areas[i].index, expected[i].index);
        EXPECT_EQ(areas[i].x, expected[i].x) << i;
        EXPECT_EQ(areas[i].y, expected[i].y) << i;
        EXPECT_EQ(areas[i].width, expected[i].w) << i;
        EXPECT_EQ(areas[i].height, expected[i].h) << i;
    }
}

TEST(MouseAreas, MalformedListsStopWithAMessage) {
    // The first end closes the root box, leaving nothing open for the second.
    MOUSERECT stray_end[] = {parent(0, 0, 0, 0), end_parent(), end_parent(), end_list()};
    MOUSERECT bad_kind[] = {parent(0, 0, 0, 0), {9}, end_list()};
    // Without an end marker, reading must stop within 5000 entries or run off the vector.
    std::vector<MOUSERECT> endless(5000, child(0, 0, 1, 1));
    struct Case {
        MOUSERECT* list;
        const char* words;
    } cases[] = {{stray_end, "ends a parent that is not open"}, {bad_kind, "unknown kind 9"}, {endless.data(), "no end"}};
    for (const Case& c : cases) {
        std::string error;
        build_mouse_areas(c.list, {10, 10}, error);
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
}

}  // namespace
