#pragma once

// Gives the layer's check boxes, labels, lists and bevels the views that assistive tools
// get of them (CheckBoxAccessible, LabelAccessible, ListBoxAccessible), and puts the
// program's corrections of Qt's events and of its AT-SPI bridge in place
// (AccessibleEvents, AtSpiBridge). Each widget calls it when it is made; only the first
// call does anything.
void InstallAccessibleFactory();
