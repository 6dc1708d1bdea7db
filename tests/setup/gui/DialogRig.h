#pragma once
// A settings dialog of the torch window under test: the jet-input records come back as they were,
// the dialog and the torch window are unloaded, message boxes are scripted and the data root is a
// temporary folder.

#include "jet/JetInputs.h"
#include "setup/gui/Vortiq80.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

template <class Dialog> class DialogRig : public testing::Test {
  protected:
    void TearDown() override {
        Dialog::unload();
        Vortiq80::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        jet::ReglagesTorche = reglages_;
        jet::ConfigSolveur = config_;
        jet::GeometrieTuyere = geometrie_;
        jet::FrontieresSegments = segments_;
    }

    // The dialog shown and active, as the torch window's menu leaves it.
    static Dialog* shown() {
        Dialog* dialog = Dialog::instance();
        dialog->Show();
        QApplication::setActiveWindow(dialog);
        return dialog;
    }

    // The torch window clicked while the dialog is open.
    static void activateTorchWindow() {
        Vortiq80::instance()->Show();
        QApplication::setActiveWindow(Vortiq80::instance());
    }

    // `text` typed into `box`, which then holds the focus.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->setText(text);
    }

    testsupport::ScriptedServices services;
    testsupport::TempDataRoot folder;

  private:
    jet::ReglagesTorcheRecord reglages_ = jet::ReglagesTorche;
    jet::ConfigSolveurRecord config_ = jet::ConfigSolveur;
    jet::GeometrieTuyereRecord geometrie_ = jet::GeometrieTuyere;
    jet::FrontieresSegmentsRecord segments_ = jet::FrontieresSegments;
};
