// `brickshot cloud`: the operator's tools for a CouchDB server.
//   setup --url URL              makes the server ready (the leaderboard, its rule and index, a
//                                database per player; the first admin of a server with none)
//   add-player NAME --url URL    creates a player's account and database
// The admin's name and password come from BRICKSHOT_CLOUD_ADMIN_USER and
// BRICKSHOT_CLOUD_ADMIN_PASSWORD or a prompt, the new player's password from
// BRICKSHOT_CLOUD_PLAYER_PASSWORD or a prompt; never from the command line, where every user of
// the machine could read them.
#pragma once

/// argv[0] is "cloud". Exit 0 done, 1 the server refused or could not be reached, 2 usage.
int RunCloudTool(int argc, char** argv);
