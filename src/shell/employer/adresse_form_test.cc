/*
 * Tests the employer master-data window through ProgramFixture. Step queues an action that runs on
 * the open window while OpenAdresseForm's modal loop is running. Open then runs the window and
 * checks that every queued step was used. The dialog answers a test expects are queued before
 * Open. The tests cover a new employer's first save and reload, the incomplete-save message, hints
 * and length warnings, and the carrier-codes viewer and the locations button.
 */
#include "shell/employer/adresse_form.h"

#include <gtest/gtest.h>

#include <functional>

#include "shell/main_window/hilfe_form.h"
#include "shell/start/program.h"
#include "store/records/address_record.h"
#include "testing/program_fixture.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;

class AdresseFormTest : public ::testing::Test {
 protected:
  // Queues a user step on the open window.
  void Step(std::function<void(TAdresseForm&)> act) {
    // The window is looked up by name when the step runs, so the action works on the window open
    // at that moment.
    f_.backend().Then([this, act] { act(f_.Window<TAdresseForm>("AdresseForm")); });
  }
  void Open() {
    f_.program();
    OpenAdresseForm(f_.program());
    // Fails if a step never ran, for example because the window was not shown.
    EXPECT_TRUE(f_.backend().AllStepsUsed());
  }

  ProgramFixture f_;
};

// Employer "DEMO" has no stored record, so the form starts from the template.
TEST_F(AdresseFormTest, NewEmployerShowsItsNameAndSavesRecordOneBehindTheTemplate) {
  Step([](TAdresseForm& w) {
    EXPECT_EQ(w.NameEdit.Text(), "DEMO");
    EXPECT_EQ(w.AnredeComboBox.Text(), "Firma");
    EXPECT_EQ(w.PlzEdit.Text(), "0");
    // The digit filter drops the letter and keeps the leading zero until the text is converted on
    // save.
    w.PlzEdit.UserType("01a010");
    EXPECT_EQ(w.PlzEdit.Text(), "01010");
    // Emptying the edit shows "0".
    w.PlzEdit.UserType("");
    EXPECT_EQ(w.PlzEdit.Text(), "0");
    w.PlzEdit.UserType("01010");
    // Every field is filled, with the right lengths for the three tax fields, so the save shows no
    // dialog and closes the window.
    const std::pair<ui::Edit*, std::string> typed[] = {
        {&w.NameEdit, "Müller GmbH"},
        {&w.StrasseEdit, "Ring 1"},
        {&w.LandEdit, "A"},
        {&w.OrtEdit, "Wien"},
        {&w.Telefon1Edit, "01/1"},
        {&w.Telefon2Edit, "m@x.at"},
        {&w.Telefon3Edit, "123"},
        {&w.Fax1Edit, "1234567"},
        {&w.Fax2Edit, "ÖGK"},
        {&w.NotizEdit, "07"},
        {&w.BankEdit, "0987654"},
        {&w.BlzEdit, "90001"},
        {&w.BankKontoEdit, "071234567"},
        {&w.VersTraegerCodeEdit, "11"},
    };
    for (const auto& [edit, text] : typed) edit->UserType(text);
    w.Button1.UserClick();
  });
  Open();

  EXPECT_TRUE(f_.dialogs().shown().empty());
  EXPECT_FALSE(f_.program().windows().AdresseForm->visible());
  const std::string file = f_.dir().Read("DEMO.ADR");
  // The file holds two 4136-byte records: an all-zero record 0 followed by record 1.
  ASSERT_EQ(file.size(), 2u * 4136);
  EXPECT_EQ(file.substr(0, 4136), std::string(4136, '\0'));
  // The postcode typed as "01010" is stored as the number 1010.
  const store::AddressRecord saved = store::DecodeAddressRecord(file.substr(4136));
  EXPECT_EQ(saved.number, 1);
  EXPECT_EQ(saved.salutation, "Firma");
  EXPECT_EQ(saved.postcode, 1010);
  EXPECT_EQ(saved.sv_carrier_name, "ÖGK");
  // The strings were reloaded from the saved file.
  const store::EmployerStrings& strings = f_.program().state().employer_strings;
  EXPECT_EQ(strings.name, "Müller GmbH");
  EXPECT_EQ(strings.postcode, "1010");
  EXPECT_EQ(strings.tax_office_no2, "07");

  // A second window reads the saved record; its postcode now shows "1010" without the leading
  // zero.
  Step([](TAdresseForm& w) {
    EXPECT_EQ(w.PlzEdit.Text(), "1010");
    EXPECT_EQ(w.NameEdit.Text(), "Müller GmbH");
    w.Button2.UserClick();
  });
  Open();
  // Cancelling leaves the file byte for byte as it was.
  EXPECT_EQ(f_.dir().Read("DEMO.ADR"), file);
}

// The refusal to close names what is missing, and what has the wrong
// length, after the sentence every user knows; the record is saved anyway.
TEST_F(AdresseFormTest, IncompleteSaveNamesTheMissingAndWrongFields) {
  // The test expects exactly one dialog, so these SetText calls raise no exit warnings.
  Step([](TAdresseForm& w) {
    w.StrasseEdit.SetText("Ring 1");
    w.Fax1Edit.SetText("12345");
    w.NotizEdit.SetText("07");
    // A lone space counts as blank, so this field appears under "Es fehlt" and not under wrong
    // length.
    w.BankKontoEdit.SetText(" ");
    w.Button1.UserClick();
    w.Button2.UserClick();
  });
  // Answers the single incomplete-save dialog.
  f_.dialogs().Queue("ok");
  Open();
  ASSERT_EQ(f_.dialogs().shown().size(), 1u);
  // Names follow the fields table order. Name keeps "DEMO", PLZ holds "0", and NotizEdit "07" has
  // the right length, so none of them is listed.
  EXPECT_EQ(f_.dialogs().shown()[0].text,
            std::string(kAddressIncompleteText) +
                "\r\n\r\nEs fehlt: Landeskennung, Ort, Tel./Fax, e-Mail, SV-Beitrags-Kontonummer, "
                "Versicherungsträger, DVR-Nr., Gemeindekennziffer, Finanzamt- und Steuernummer "
                "des Übermittlers, Versicherungsträger Code (ELDA)"
                "\r\nFalsche Länge: Steuernummer (7 Stellen)");
  // The incomplete message comes after the save, so the file already holds two records.
  EXPECT_EQ(f_.dir().Size("DEMO.ADR"), 2 * 4136) << "saved all the same";
}

TEST_F(AdresseFormTest, HintsAndLengthWarningsOnEnteringAndLeaving) {
  struct Case {
    // A member pointer lets one loop test several edits of the same window.
    ui::Edit TAdresseForm::*edit;
    std::string text;
    std::string warning;  // empty: none
  };
  const Case cases[] = {
      {&TAdresseForm::NotizEdit, "7", "Achtung: Die Finanzamt Nr. muss 2-stellig sein!"},
      {&TAdresseForm::NotizEdit, "07", ""},
      {&TAdresseForm::Fax1Edit, "12345678",
       "Achtung: Die Steuernummer muss 7-stellig sein. Ohne die zweistellige Finanzamt Nr.!"},
      {&TAdresseForm::Fax1Edit, "1234567", ""},
      {&TAdresseForm::BankKontoEdit, "0712345678",
       "Achtung: Die FA-Nr 2 Stellen + Steuernummer 7 Stellen des Übermittlers muss "
       "insgesamt 9-stellig sein!"},
      {&TAdresseForm::BankKontoEdit, "071234567", ""},
      {&TAdresseForm::Telefon3Edit, "1", ""},
  };
  Step([&](TAdresseForm& w) {
    // Entering BankEdit shows its hint.
    w.BankEdit.UserFocus();
    EXPECT_EQ(w.StatusBar1.simple_text(),
              "Hinweis: DVR-Nummer des Dienstgebers oder ELDA-Seriennummer");
    // Entering OrtEdit clears the hint.
    w.OrtEdit.UserFocus();
    EXPECT_EQ(w.StatusBar1.simple_text(), " ");
    w.NotizEdit.UserFocus();
    EXPECT_EQ(w.StatusBar1.simple_text(),
              "Hinweis: 2 Stellen, Finanzamt-Nr für Jahreslohnzettel und el. Übermittlung");
    for (const auto& c : cases) {
      f_.dialogs().ClearShown();
      // An "ok" answer is queued only where a warning dialog is expected.
      if (!c.warning.empty()) f_.dialogs().Queue("ok");
      (w.*c.edit).UserType(c.text);
      // Moving focus to OrtEdit leaves the typed edit and fires its OnExit check.
      w.OrtEdit.UserFocus();
      const std::vector<std::string> expected =
          c.warning.empty() ? std::vector<std::string>{} : std::vector{c.warning};
      EXPECT_EQ(f_.dialogs().Texts(), expected) << c.text;
      // A warning does not change or clear what was typed.
      EXPECT_EQ((w.*c.edit).Text(), c.text);
    }
    w.SpeedButton2.UserClick();
  });
  Open();
}

TEST_F(AdresseFormTest, CarrierCodesViewerAndLocationsProgram) {
  // The file holds one line ending in CR LF.
  f_.dir().Write(kCarrierCodesFile, "11 \xD6GK Wien\r\n");
  Step([&](TAdresseForm& w) {
    w.Button3.UserClick();
    THilfeForm* viewer = f_.program().windows().HilfeForm;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->caption(), "INFO: Versicherungsträger");
    // Per the expected item, the viewer shows the line with "Ö" and without its line ending.
    EXPECT_EQ(viewer->HilfeListBox.Items(), std::vector<std::string>{"11 ÖGK Wien"});
    // Top-left means position 5, 5.
    EXPECT_EQ(viewer->top(), 5);
    EXPECT_EQ(viewer->left(), 5);
    // This step only starts the locations program; the launcher call is checked after the window
    // closes.
    w.SpeedButton3.UserClick();
    w.Button2.UserClick();
  });
  Open();
  // The locations program is "Ostrilo" in the program folder, started with the employer base name
  // as its only argument.
  ASSERT_EQ(f_.launcher().calls().size(), 1u);
  EXPECT_EQ(f_.launcher().calls()[0].program, (f_.program().ProgramFolder() / "Ostrilo").string());
  EXPECT_EQ(f_.launcher().calls()[0].args, std::vector<std::string>{"DEMO"});
}

}  // namespace
}  // namespace shell
