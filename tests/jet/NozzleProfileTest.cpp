/*
 * Checks the nozzle cubic and its bounded and limited forms by exact values, and that RazVariable
 * returns zero and clears PenteFrontiereI on a solver built from default records.
 */
#include "jet/NozzleProfile.h"
#include "jet/SolverState.h"

#include <gtest/gtest.h>

TEST(NozzleProfile, CubicsAndTheirBounds) {
    EXPECT_EQ(jet::ProfilTuyere(0.0, 0.02, 5.0, -3.0, 7.0), 0.02);
    // All ones at x = 2 give 1 + 2 + 4 + 8 = 15; past the bound 1.0 the bounded form gives the
    // cubic at the bound, the coefficients' sum.
    EXPECT_EQ(jet::ProfilTuyere(2.0, 1.0, 1.0, 1.0, 1.0), 15.0);
    EXPECT_EQ(jet::ProfilTuyereBorne(2.0, 0.05, 0.01, 0.2, 0.3, 1.0), 0.05 + 0.01 + 0.2 + 0.3);
    EXPECT_EQ(jet::ProfilTuyereBorne(0.5, 0.05, 0.01, 0.0, 0.0, 1.0),
              jet::ProfilTuyere(0.5, 0.05, 0.01, 0.0, 0.0));
    // The limited form floors a negative cubic at zero.
    EXPECT_EQ(jet::ProfilTuyereLimite(0.0, -1.0, 0.0, 0.0, 0.0), 0.0);
    EXPECT_EQ(jet::ProfilTuyereLimite(1.0, 0.0, -1.0, 0.0, 1.0), 0.0); // exactly 0 stays 0
    EXPECT_EQ(jet::ProfilTuyereLimite(1.0, 3.0, 1.0, 0.0, 0.0), 4.0);
}

TEST(NozzleProfile, RazVariableResetsTheInnerBoundarySlope) {
    jet::ReglagesTorcheRecord r;
    jet::ConfigSolveurRecord c;
    jet::ConditionsEntreeRecord e;
    jet::GeometrieTuyereRecord g;
    jet::FrontieresSegmentsRecord f;
    double d = 0.0;
    jet::TablesGazRecord t;
    jet::Vortrun v{r, c, e, g, f, d, t};
    v.PenteFrontiereI = 0.7;
    EXPECT_EQ(v.RazVariable(0.4), 0.0);
    EXPECT_EQ(v.PenteFrontiereI, 0.0);
}
