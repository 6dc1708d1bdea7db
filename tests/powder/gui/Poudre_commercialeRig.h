#pragma once
// The traded powder editor under test: the powder tool started (its default Gaussian powder of 500
// particles and the built-in traded table) in a temporary data folder, with scripted services;
// the description, the material and the editor's shared values come back as they were.

#include "powder/gui/Poudre_commerciale.h"

#include "powder/DescriptionPoudre.h"
#include "powder/ToolState.h"
#include "powder/gui/EnAttente.h"
#include "records/MateriauCourant.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/gui/Canvas.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class TradedEditor : public testing::Test {
  protected:
    void SetUp() override {
        savedMaterial_ = MateriauCourant;
        powder::StartTool();
        Poudre_commerciale::LigneCourante = 0;
        Poudre_commerciale::NonCree = true;
        services.messages.clear();
    }
    void TearDown() override {
        Poudre_commerciale::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        powder::DescriptionPoudre = powder::DescriptionPoudreRecord{};
        MateriauCourant = savedMaterial_;
        Poudre_commerciale::LigneCourante = 0;
        Poudre_commerciale::NonCree = true;
        OutilQuitte = false;
    }

    // The window shown and active, so that the focus moves between the grid and its editor.
    static Poudre_commerciale* shown() {
        Poudre_commerciale* window = Poudre_commerciale::instance();
        window->resize(700, 520);
        window->Show();
        QApplication::setActiveWindow(window);
        return window;
    }

    // The grid's data rows, (diameter, percent) texts.
    static std::vector<std::pair<QString, QString>> grid(const Poudre_commerciale* w) {
        std::vector<std::pair<QString, QString>> rows;
        for (int i = 1; i < w->Fg2->Rows(); ++i)
            rows.emplace_back(w->Fg2->TextMatrix(i, 1), w->Fg2->TextMatrix(i, 2));
        return rows;
    }
    static std::vector<QString> rowNumbers(const Poudre_commerciale* w) {
        std::vector<QString> numbers;
        for (int i = 1; i < w->Fg2->Rows(); ++i)
            numbers.push_back(w->Fg2->TextMatrix(i, 0));
        return numbers;
    }

    // The grid filled with `rows` as the user would leave it after typing.
    static void fill(Poudre_commerciale* w, const std::vector<std::pair<QString, QString>>& rows) {
        w->Fg2->setRows(static_cast<int>(rows.size()) + 1);
        for (int i = 1; i < w->Fg2->Rows(); ++i) {
            w->Fg2->setTextArray(w->Fgi(i, 1), rows[static_cast<std::size_t>(i - 1)].first);
            w->Fg2->setTextArray(w->Fgi(i, 2), rows[static_cast<std::size_t>(i - 1)].second);
        }
        w->NumLignes();
        w->CacheHisto();
    }

    static std::vector<double> values(const std::vector<powder::TaggedValue>& tagged) {
        std::vector<double> out;
        for (const powder::TaggedValue& v : tagged)
            out.push_back(v.value);
        return out;
    }

    // The colour of a chart at a point given in its user units.
    static QColor pixel(ui::Canvas* picture, double x, double y) {
        return picture->image().pixelColor(static_cast<int>(picture->userToPixelX(x)),
                                           static_cast<int>(picture->userToPixelY(y)));
    }
    // Whether a chart holds any pixel of `colour`.
    static bool holds(ui::Canvas* picture, const QColor& colour) {
        const QImage& image = picture->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }

    static inline const QColor kBlue{0, 0, 255};
    static inline const QColor kYellow{255, 255, 0};
    static inline const QColor kWhite{255, 255, 255};

    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;

  private:
    MateriauCourantRecord savedMaterial_;
};
