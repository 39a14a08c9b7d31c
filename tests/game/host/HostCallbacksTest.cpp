#include <gtest/gtest.h>

#include "host/HostCallbacks.h"
#include "host/Service.h"

// The host may call exactly the callbacks of the host service on "Main Camera": each declared pair
// is an operation the service registers, and none of its grants or video requests is among them.
TEST(HostCallbacks, AreTheServiceCallbacksAndNothingElse) {
    const auto callbacks = HostCallbacks();
    ASSERT_EQ(callbacks.size(), 6u);
    for (const eng::HostCallback& c : callbacks) {
        EXPECT_EQ(c.object, "Main Camera");
        EXPECT_NE(Service::staticType().method(c.method), nullptr) << c.method;
        for (const char* grant : {"CallPay2", "CallPay5", "CallPay7", "CallPay8", "CallPay9", "GetPayCallback",
                                  "GetVideoCallback", "CallVideo"})
            EXPECT_NE(c.method, grant);
    }
}
