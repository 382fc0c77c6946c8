// hubbar's resources.
#pragma once

#define IDB_TABICONS 300   // the three tab icons, 16 x 16 each, on red
#define IDD_CMDPAGE 303    // the frame of the palette page
