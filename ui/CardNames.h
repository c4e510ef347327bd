#pragma once

// The cards each picture of the trick shows, as a screen reader names the picture: the
// card-art generator writes them beside the pictures it draws (assets/*.names), and the
// program carries them as resources.

namespace Unit1 {

class TForm1;

void nameCardPictures(TForm1& form);

}  // namespace Unit1
