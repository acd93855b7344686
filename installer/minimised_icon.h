// Where the dialog draws its icon while minimised.
#pragma once

struct IconOrigin {
    int x;
    int y;
};

// Centres the icon in the client area; an odd spare pixel goes to the left
// (or top). The origin is negative when the icon is larger than the area.
IconOrigin CentredIconOrigin(int clientWidth, int clientHeight, int iconWidth, int iconHeight);
