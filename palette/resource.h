// palette's resources.
#pragma once

#define IDD_CMDDLG 200        // the page; hubbar creates it from its own template
#define IDD_BUTTONSET 102     // the 25 buttons
#define IDC_BUTTON_FIRST 200  // buttons 200 to 224
#define IDC_BUTTON_LAST 224
