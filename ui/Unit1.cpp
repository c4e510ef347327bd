/*
 * Drives a click-through sequence by hiding one page's controls and showing the next. The
 * constructor loads the stored layout through the binding tables, which tie its names to members
 * and click handlers. Button2Click then opens the first page, and Button1Click uses the shared
 * Step to choose each later move.
 */
#include "ui/Unit1.h"

#include <array>

#include "toolkit/core/application/TApplication.h"
#include "ui/CardNames.h"

namespace Unit1 {

TForm1* Form1 = nullptr;
std::int32_t Step = 0;

namespace {

constexpr std::array kFields{
    tk::bindField<&TForm1::Label1>("Label1"), tk::bindField<&TForm1::Label2>("Label2"),
    tk::bindField<&TForm1::Button1>("Button1"), tk::bindField<&TForm1::Image1>("Image1"),
    tk::bindField<&TForm1::Memo1>("Memo1"), tk::bindField<&TForm1::Image2>("Image2"),
    tk::bindField<&TForm1::Button2>("Button2"), tk::bindField<&TForm1::Label3>("Label3"),
    tk::bindField<&TForm1::Memo2>("Memo2"), tk::bindField<&TForm1::Memo3>("Memo3"),
    tk::bindField<&TForm1::Button3>("Button3"),
};

constexpr std::array kHandlers{
    tk::bindHandler<&TForm1::Button2Click>("Button2Click"),
    tk::bindHandler<&TForm1::Button1Click>("Button1Click"),
    tk::bindHandler<&TForm1::Button3Click>("Button3Click"),
};

constexpr tk::FormBindings kBindings{"TForm1", kFields, kHandlers};

}  // namespace

const tk::FormBindings& TForm1::bindings() {
    return kBindings;
}

TForm1::TForm1(tk::TComponent* Owner) : tk::TForm(Owner) {
    // Comes first because the control pointers start out null and the handlers use them unchecked.
    loadLayout(bindings());
    nameCardPictures(*this);
}

void TForm1::Button2Click(tk::TObject*) {
    // Makes the next Button1 click enter case 0, which hides the Image1 and Memo1 shown here.
    Step = 0;
    Label1->Hide();
    Label2->Hide();
    Image1->Show();
    Memo1->Show();
    Button2->Hide();
    Button1->Show();
}

void TForm1::Button1Click(tk::TObject*) {
    // Step names the page being left: a click at 0 brings up Memo2 and stores 1.
    switch (Step) {
        case 0:
            Image1->Hide();
            Memo1->Hide();
            Memo2->Show();
            ++Step;
            break;
        case 1:
            Memo2->Hide();
            Image2->Show();
            Memo3->Show();
            ++Step;
            break;
        case 2:
            // Step stays 2, so another click would only request termination again.
            Application().Terminate();
            break;
    }
}

void TForm1::Button3Click(tk::TObject*) {
    Application().ShowMessage("Codice realizzato da Dalmiro Zelandri da un idea di un altro.......");
}

}  // namespace Unit1
