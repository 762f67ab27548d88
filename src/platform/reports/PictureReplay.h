// Plays a QPicture into a painter in the painter's own coordinates. QPicture scales what it
// plays by the device's resolution over the screen's, treating its coordinates as screen
// pixels; the pictures of this layer are recorded in plain coordinates (drawing units, or a
// metafile's logical units), so the replay takes that scaling back out.
#pragma once

class QPainter;
class QPicture;

namespace platform::reports {

void ReplayPicture(QPainter& painter, const QPicture& picture);

}  // namespace platform::reports
