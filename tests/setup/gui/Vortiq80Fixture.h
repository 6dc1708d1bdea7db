#pragma once
// The torch window loaded afresh on the torch settings the program starts with, on a temporary
// data root with scripted services; every window it may have opened is unloaded afterwards.

#include "display/gui/Newtrace.h"
#include "jet/JetInputs.h"
#include "records/MateriauCourant.h"
#include "setup/gui/Vortiq80.h"
#include "shell/gui/Batch.h"
#include "shell/gui/BuilDing.h"
#include "shell/EnteteMateriaux.h"
#include "shell/gui/Credits.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/gui/SpinButton.h"

#include <QCoreApplication>
#include <QToolButton>
#include <gtest/gtest.h>

class TorchWindow : public testing::Test {
  protected:
    void SetUp() override {
        jet::ReglagesTorche = {};
        // The material the program starts with, which its gun files carry.
        InitMateriauDefaut();
        MateriauCourant.Tinitiale = 300.0;
        window = Vortiq80::instance();
    }
    void TearDown() override {
        Newtrace::unload();
        Vortiq80::unload();
        Batch::unload();
        BuilDing::unload();
        Credits::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void clickArrow(ui::SpinButton* spin, const char* arrow) {
        spin->findChild<QToolButton*>(QString::fromLatin1(arrow))->click();
    }

    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    Vortiq80* window = nullptr;
};
