// `brickshot cloud setup --url URL`: sets up a CouchDB server for the game (the databases, their
// write rule, the player role's access and the leaderboard's index). The admin's name and
// password come from BRICKSHOT_CLOUD_ADMIN_USER and BRICKSHOT_CLOUD_ADMIN_PASSWORD or a prompt,
// never from the command line, where every user of the machine could read them.
#pragma once

/// argv[0] is "cloud". Exit 0 done, 1 the server refused or could not be reached, 2 usage.
int RunCloudTool(int argc, char** argv);
