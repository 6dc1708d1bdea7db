#pragma once
// The material window under test: loaded on a copy of the delivered table (or the small table of
// the fixtures) in a temporary folder, with scripted services; the current material and the
// particle state come back empty afterwards.

#include "materials/gui/Fichmat.h"

#include "materials/MaterialsTestDb.h"
#include "records/ParticleState.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

inline const QColor kLightRed(255, 128, 128);

class MaterialWindow : public testing::Test {
  protected:
    void SetUp() override {
        Fichmat::databasePath = path;
        testsupport::copyDeliveredDatabase(path);
    }
    void TearDown() override {
        Fichmat::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fichmat::databasePath.clear();
        MateriauCourant = MateriauCourantRecord{};
        particles::EtatParticule = particles::EtatParticuleRecord{};
    }

    // The small table of the fixtures in place of the delivered one.
    void useSmallTable() {
        std::filesystem::remove(path);
        testsupport::buildSmallDatabase(path);
    }

    // The window shown and active, so that the focus moves between its boxes.
    static Fichmat* shown() {
        Fichmat* window = Fichmat::instance();
        window->Show();
        QApplication::setActiveWindow(window);
        return window;
    }

    // `text` typed over the content of `box`, which then holds the focus.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // The material read from the list as a user picks it.
    static void pick(Fichmat* window, const QString& name) {
        const int index =
            window->DataComboMateriau->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << name.toStdString();
        window->DataComboMateriau->setCurrentIndex(index);
        emit window->DataComboMateriau->activated(index);
    }

    static bool marked(const QLineEdit* box) { return box->palette().color(QPalette::Base) == kLightRed; }

    // The boxes' texts the core gives for the current material.
    static std::vector<QString> expectedBoxes() {
        const materials::MaterialBoxes b = materials::boxesOf(MateriauCourant);
        std::vector<QString> out;
        for (const std::string* text :
             {&b.Text1, &b.Text2, &b.Text3, &b.Text4, &b.Text5, &b.Text6, &b.Text7, &b.Text8, &b.Text9,
              &b.Text10, &b.Text11, &b.Text12, &b.TextMolarMass})
            out.push_back(QString::fromStdString(*text));
        return out;
    }
    static std::vector<QString> shownBoxes(const Fichmat* w) {
        std::vector<QString> out;
        for (const QLineEdit* box : {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6, w->Text7,
                                     w->Text8, w->Text9, w->Text10, w->Text11, w->Text12, w->TextMolarMass})
            out.push_back(box->text());
        return out;
    }

    testsupport::ScriptedServices services;
    TemporaryFolder folder;
    std::string path = folder.file("mur2005.db");
};
