#pragma once

// Makes every component class of every layer known by name to templates and scenes.
void registerAllComponents();
