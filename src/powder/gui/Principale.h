#pragma once
// The powder tool's host, never shown: its load starts the tool (defaults, the saved or a default
// powder) and opens the Distribution window modally; the tool's windows call its Accept, Save as
// and Open. The load returns when the first Distribution window closes; after a visit to another
// window the dispatcher shows the tool window again modeless, so the tool may go on after the load
// has returned, until Accept hands the results window back.

#include "ui/gui/Form.h"

class Principale : public ui::Form<Principale> {
    Q_OBJECT
  public:
    Principale();

    // Saves the powder into Generator.$05, frees the particles, unloads the tool and gives the
    // results window back.
    void Accepte_Click();
    void Distribution_Click();
    void Enregistrer_Click();
    void Form_Load() override;
    // Open a powder file, then its histogram, and the update notice for about a second.
    void Lire_Click();
};
