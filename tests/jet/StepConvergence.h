#pragma once
// The check that a jet does not depend on the march's step: the run at the solver's step limits
// against the same run with every limit four times smaller, on the axis velocity and temperature
// at the abscissas given (2, 4, 6 and 10 cm unless told), within 2 %.

#include "support/JetRig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace stepconvergence {

inline void expectSameJetWithQuarteredSteps(jetrig::JetRig& rig, std::int16_t stationLimit,
                                            std::initializer_list<double> abscissas = {0.02, 0.04, 0.06,
                                                                                       0.1}) {
    const auto issue = rig.v.CalculJet();
    ASSERT_EQ(issue.CodeArret, 2);
    const jet::ChampResultats atDefaultStep = rig.v.results;

    jetrig::scaleStepLimits(rig.v, 0.25);
    rig.config.NbStationsMax = stationLimit;
    const auto quartered = rig.v.CalculJet();
    ASSERT_EQ(quartered.CodeArret, 2);
    EXPECT_GT(quartered.NbPas, 3 * issue.NbPas);
    for (const double x : abscissas)
        for (const int q : {jet::kFunctionAxialVelocity, jet::kFunctionTemperature}) {
            const double reference = jetrig::axisValueAt(rig.v.results, q, x);
            EXPECT_NEAR(jetrig::axisValueAt(atDefaultStep, q, x), reference, 0.02 * reference)
                << "quantity " << q << " at x = " << x;
        }
}

} // namespace stepconvergence
