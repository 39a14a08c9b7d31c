#pragma once
#include <vector>

#include "platform/host/HostBridge.h"

// Every operation the host app may call in the game, besides reporting a watched video to
// "Util" "GetAndroidMsg". The bridge refuses anything not listed, so a host (or anything posing as
// one on the pipe) cannot reach grants, coins or level control directly. Add a callback here when
// the host service gains one.
inline std::vector<eng::HostCallback> HostCallbacks() {
    const char* camera = "Main Camera";
    return {
        {camera, "GetCmCallback"},   {camera, "GetValueOfCommentCallback"}, {camera, "GetScaleCallback"},
        {camera, "GetValueOfVideoCallback"}, {camera, "GetPercentCallback"}, {camera, "GetShowAdsLevel"},
    };
}
