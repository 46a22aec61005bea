#pragma once

// Makes the foundation's behaviours known by class name to templates and scenes.
void registerFoundationComponents();
