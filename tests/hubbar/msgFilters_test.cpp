// The three filters on sequences of message records, as the host's loop
// hands them over.
#include <gtest/gtest.h>

#include <windows.h>

#include "msgFilters.h"

// tabFilter's toggle, recorded: the bar's own toggle is tried in the tests
// of the loaded module.
int g_toggles = 0;
void toggleContrCenBar() { ++g_toggles; }

namespace {

struct Step {
    UINT message;
    WPARAM keys;
    int x, y;       // as it reaches the filter
    int outX, outY; // as the filter leaves it
};

const WPARAM kShift = MK_SHIFT, kCtrl = MK_CONTROL, kLeft = MK_LBUTTON;

void run(BOOL (*filter)(MSG*), const std::vector<Step>& steps)
{
    int i = 0;
    for (const Step& s : steps) {
        MSG msg{};
        msg.message = s.message;
        msg.wParam = s.keys;
        msg.lParam = MAKELPARAM(s.x, s.y);
        EXPECT_FALSE(filter(&msg)) << "step " << i;
        EXPECT_EQ(s.outX, (int)LOWORD(msg.lParam)) << "step " << i;
        EXPECT_EQ(s.outY, (int)HIWORD(msg.lParam)) << "step " << i;
        EXPECT_EQ(s.message, msg.message) << "step " << i;
        EXPECT_EQ(s.keys, msg.wParam) << "step " << i;
        ++i;
    }
}

TEST(MouseOrthoFilter, SnapsShiftMovesToTheLinesThroughTheLastClick)
{
    run(MouseOrthoFilter, {
        { WM_MOUSEMOVE, 0, 5, 5, 5, 5 },                          // a plain move: nothing armed
        { WM_LBUTTONDOWN, kLeft, 100, 100, 100, 100 },            // the anchor
        { WM_MOUSEMOVE, kShift, 130, 110, 130, 110 },             // Shift before the release
        { WM_LBUTTONUP, 0, 100, 100, 100, 100 },                  // armed
        { WM_MOUSEMOVE, kShift, 130, 110, 130, 100 },             // nearer the horizontal line
        { WM_MOUSEMOVE, kShift, 105, 140, 100, 140 },             // nearer the vertical line
        { WM_MOUSEMOVE, kShift, 120, 120, 100, 120 },             // a tie: the vertical line
        { WM_LBUTTONDOWN, kLeft | kShift, 150, 112, 150, 100 },   // a click snaps and moves the anchor
        { WM_LBUTTONUP, kShift, 150, 100, 150, 100 },
        { WM_MOUSEMOVE, kShift, 160, 130, 150, 130 },             // from the new anchor (150, 100)
        { WM_MOUSEMOVE, kShift | kLeft, 170, 140, 170, 140 },     // a drag ends it
        { WM_MOUSEMOVE, kShift, 180, 150, 180, 150 },
        { WM_LBUTTONDOWN, kLeft, 200, 210, 200, 210 },            // the next click passes and anchors
        { WM_LBUTTONUP, 0, 200, 210, 200, 210 },
        { WM_MOUSEMOVE, kShift, 230, 215, 230, 210 },
        { WM_MOUSEMOVE, kShift | kCtrl, 240, 250, 240, 250 },     // Ctrl with Shift ends it
        { WM_MOUSEMOVE, kShift, 240, 260, 240, 260 },
        { WM_LBUTTONDOWN, kLeft, 10, 10, 10, 10 },
        { WM_LBUTTONUP, 0, 10, 10, 10, 10 },
        // Left of the window: x arrives near 65535; the squares still compare.
        { WM_MOUSEMOVE, kShift, 65530, 12, 65530, 10 },
        { WM_MOUSEMOVE, kShift, 12, 65530, 10, 65530 },
        { WM_MOUSEMOVE, 0, 1, 1, 1, 1 },                          // a plain move ends it
        { WM_MOUSEMOVE, kShift, 30, 12, 30, 12 },
    });
}

// A Shift click as far from both lines snaps as a move does: onto the
// vertical line, so the anchor keeps its x.
TEST(MouseOrthoFilter, AClickAtATieMovesTheAnchorAlongTheVerticalLine)
{
    run(MouseOrthoFilter, {
        { WM_MOUSEMOVE, 0, 1, 1, 1, 1 },
        { WM_LBUTTONDOWN, kLeft, 100, 100, 100, 100 },
        { WM_LBUTTONUP, 0, 100, 100, 100, 100 },
        { WM_LBUTTONDOWN, kLeft | kShift, 120, 120, 100, 120 },
        { WM_LBUTTONUP, kShift, 100, 120, 100, 120 },
        { WM_MOUSEMOVE, kShift, 130, 125, 130, 120 },   // from the anchor (100, 120)
        { WM_MOUSEMOVE, 0, 0, 0, 0, 0 },
    });
}

TEST(MouseOrthoFilter, OtherMessagesPassUntouched)
{
    run(MouseOrthoFilter, {
        { WM_LBUTTONDOWN, kLeft, 100, 100, 100, 100 },
        { WM_LBUTTONUP, 0, 100, 100, 100, 100 },
        { WM_RBUTTONDOWN, kShift, 130, 110, 130, 110 },
        { WM_LBUTTONDBLCLK, kShift, 130, 110, 130, 110 },
        { WM_NCMOUSEMOVE, kShift, 130, 110, 130, 110 },
        { WM_KEYDOWN, kShift, 130, 110, 130, 110 },
        { WM_MOUSEMOVE, kShift, 130, 110, 130, 100 },   // still armed
        { WM_MOUSEMOVE, 0, 0, 0, 0, 0 },
    });
}

TEST(mouseLockFilter, CtrlAndShiftLockOneCoordinateAndClicksGoToTheLock)
{
    run(mouseLockFilter, {
        { WM_MOUSEMOVE, 0, 1, 1, 1, 1 },                    // both locks off
        { WM_MOUSEMOVE, kCtrl, 10, 20, 10, 20 },            // Ctrl: lock x is 10
        { WM_MOUSEMOVE, kCtrl, 30, 40, 10, 40 },            // x held, lock y follows
        { WM_LBUTTONDOWN, kLeft | kCtrl, 50, 60, 10, 40 },  // a click goes to the lock
        { WM_LBUTTONUP, kCtrl, 55, 65, 10, 40 },
        { WM_MOUSEMOVE, kShift, 70, 80, 70, 80 },           // Shift: lock y is 80, Ctrl lock off
        { WM_MOUSEMOVE, kShift, 90, 100, 90, 80 },          // y held, lock x follows
        { WM_LBUTTONDOWN, kLeft, 1, 2, 90, 80 },
        { WM_MOUSEMOVE, kCtrl, 110, 120, 110, 120 },        // Ctrl again starts from its own lock off
        { WM_MOUSEMOVE, kShift, 115, 125, 115, 125 },       // Shift after Ctrl starts from its lock off
        { WM_MOUSEMOVE, kCtrl | kShift, 130, 140, 130, 140 },  // any other keys: both off
        { WM_LBUTTONDOWN, kLeft, 7, 8, 7, 8 },
        { WM_LBUTTONUP, 0, 9, 9, 9, 9 },
        { WM_RBUTTONDOWN, kCtrl, 3, 4, 3, 4 },              // not a message it looks at
        { WM_MOUSEMOVE, kCtrl, 20, 30, 20, 30 },
    });
}

TEST(tabFilter, ConsumesTheTabCharacterAndToggles)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        BOOL consumed;
    } cases[] = {
        { WM_CHAR, 9, TRUE },
        { WM_KEYDOWN, VK_TAB, FALSE },
        { WM_KEYUP, VK_TAB, FALSE },
        { WM_CHAR, 'a', FALSE },
        { WM_CHAR, 'I', FALSE },
        { WM_SYSCHAR, 9, FALSE },
        { WM_DEADCHAR, 9, FALSE },
        { WM_USER, 9, FALSE },
        { WM_CHAR, 9, TRUE },
    };
    int toggles = g_toggles;
    for (const Case& c : cases) {
        MSG msg{};
        msg.message = c.message;
        msg.wParam = c.wParam;
        EXPECT_EQ(c.consumed, tabFilter(&msg)) << c.message << " " << c.wParam;
        toggles += c.consumed;
        EXPECT_EQ(toggles, g_toggles) << c.message << " " << c.wParam;
    }
}

}  // namespace
