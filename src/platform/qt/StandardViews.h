// The standard control views, kind by kind, in TextViews.cpp, ChoiceViews.cpp, PictureViews.cpp,
// ListView.cpp and MenuViews.cpp; RegisterStandardControlViews calls them all.
#pragma once

namespace platform::qt {

void RegisterTextViews();
void RegisterChoiceViews();
void RegisterPictureViews();
void RegisterListView();
void RegisterMenuViews();

}  // namespace platform::qt
