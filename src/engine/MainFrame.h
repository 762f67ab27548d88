// The application frame: the program's MDI main window. Returns once the frame has closed.
#pragma once

namespace engine {

void MainFrame();

}  // namespace engine
