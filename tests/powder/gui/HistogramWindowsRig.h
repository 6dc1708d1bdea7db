#pragma once
// The Distribution and velocities windows under test: a generated default powder in a temporary
// data folder, scripted services and printing, a host that counts the tool's returns; every window
// of the tool unloaded and the shared records restored afterwards.

#include "materials/gui/Fichmat.h"
#include "powder/DescriptionPoudre.h"
#include "powder/Generation.h"
#include "powder/ToolHost.h"
#include "powder/gui/EnAttente.h"
#include "powder/gui/Granulo.h"
#include "powder/gui/Injecteur.h"
#include "powder/gui/Poudre_Gauss.h"
#include "powder/gui/Poudre_commerciale.h"
#include "powder/gui/Principale.h"
#include "powder/gui/RanDome.h"
#include "powder/gui/VitesseForm.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/Printer2.h"
#include "shell/gui/UpDate.h"
#include "support/ScriptedPrinting.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

class CountingHost : public powder::ToolHost {
  public:
    void MarqueMenu() override { ++returns; }
    int returns = 0;
};

class HistogramWindows : public testing::Test {
  protected:
    void SetUp() override {
        previousHost_ = powder::installToolHost(&host_);
        OutilQuitte = false;
        FenetreCourante = ToolWindow::None;
        MateriauCourant.Rho = 3900;
        powder::DescriptionPoudre = {};
        powder::DescriptionPoudre.VitesseGazInjecteur = 47.157;
        powder::GenereTout(powder::DescriptionPoudre, 3900);
    }

    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        Granulo::unload();
        VitesseForm::unload();
        Poudre_Gauss::unload();
        Poudre_commerciale::unload();
        Injecteur::unload();
        RanDome::unload();
        Fichmat::unload();
        Principale::unload();
        BuilDing::unload();
        UpDate::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        powder::installToolHost(previousHost_);
        powder::DescriptionPoudre = savedPowder_;
        particles::OptionsTir = savedOptions_;
        MateriauCourant = savedMaterial_;
        OutilQuitte = false;
        FenetreCourante = ToolWindow::None;
        FormeCourante = nullptr;
    }

    // The name of the window shown modally while `action` runs or soon after; the window is then hidden,
    // which ends its modal loop as closing it would.
    static QString modalWindowDuring(const std::function<void()>& action) {
        QString name;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                name = modal->objectName();
                modal->hide();
                watch.stop();
            }
        });
        watch.start();
        action();
        QDeadlineTimer deadline(60000); // ends as soon as the window shows
        while (watch.isActive() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        watch.stop();
        return name;
    }

    // Starts the tool as the results window does and runs `body` inside the Distribution window's
    // modal loop; returns when the tool's start returns.
    static void insideTool(const std::function<void()>& body) {
        QTimer::singleShot(0, body);
        Principale::instance();
    }

    testsupport::TempDataRoot root_;
    testsupport::ScriptedServices services_;
    testsupport::ScriptedPrinting printing_;
    CountingHost host_;

  private:
    powder::ToolHost* previousHost_ = nullptr;
    powder::DescriptionPoudreRecord savedPowder_ = powder::DescriptionPoudre;
    particles::OptionsTirRecord savedOptions_ = particles::OptionsTir;
    MateriauCourantRecord savedMaterial_ = MateriauCourant;
};
