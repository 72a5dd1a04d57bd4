// Runs the socket scenario table on this platform's real loop: the loopback scenarios, or (built
// with KX_SCENARIOS_NEED_RESOLVER) the ones that look names up in the network sandbox.

#include <gtest/gtest.h>

#include <ostream>

#include "net/socket_scenarios.h"

#ifndef KX_SCENARIOS_NEED_RESOLVER
#define KX_SCENARIOS_NEED_RESOLVER 0
#endif

namespace kx::test {

void PrintTo(const SocketScenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

namespace {

class SocketScenarioTest : public ::testing::TestWithParam<SocketScenario> {};

TEST_P(SocketScenarioTest, Runs) {
  SocketWorld world;
  GetParam().run(world);
  // Every object has gone: the process-wide tables are empty and the service is stopped.
  EXPECT_EQ(world.support().RegisteredSockets(), 0u);
  EXPECT_EQ(world.support().PendingResolves(), 0u);
  EXPECT_FALSE(world.support().IsStarted());
}

INSTANTIATE_TEST_SUITE_P(Sockets, SocketScenarioTest,
                         ::testing::ValuesIn(SocketScenarios(KX_SCENARIOS_NEED_RESOLVER != 0)),
                         [](const ::testing::TestParamInfo<SocketScenario>& param_info) {
                           return param_info.param.name;
                         });

}  // namespace
}  // namespace kx::test
