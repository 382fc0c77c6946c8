// folio's resource numbers.
#pragma once

#define IDD_FOLIO_DLG       200
#define IDC_PRJ_TREE        200
#define IDB_PRJ_TREE        201
#define IDB_STAND_BAR       205

// The toolbar's strings, which are also its buttons' command ids.
#define IDS_NEW_PROJECT     101
#define IDS_OPEN_PROJECT    102
#define IDS_SAVE_PROJECT    103
#define IDS_SAVE_ALL        104
#define IDS_CLOSE_PROJECT   105
#define IDS_CLOSE_ALL       106

#define IDR_MENU_CATEGORY   273
#define IDR_MENU_PROJECT    275
#define IDR_MENU_ENTRY      276

#define ID_SAVE_PROJECT     32768
#define ID_CLOSE_PROJECT    32769
#define ID_SAVE_ALL         32770
#define ID_NEW_DWG          32771
#define ID_NEW_PROJECT      32772
#define ID_OPEN_PROJECT     32773
#define ID_ADD_DWG          32790
#define ID_ADD_DOC          32792
#define ID_CLOSE_ALL        32793
#define ID_OPEN_CLOSE_DWG   32796
#define ID_OPEN_DOC         32797
#define ID_REMOVE_ENTRY     32798
