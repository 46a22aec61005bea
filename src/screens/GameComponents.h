#pragma once

// Makes the game layer's classes known by name and routes the start-up's screen requests to
// the screen manager; runs at start-up before any scene loads.
void registerGameComponents();
