#pragma once
// The three lines that the province file always carries whatever the table holds: the header,
// the line of id 0 and the closing line, character for character as the game expects them.

inline constexpr char ligne_entete[] =
    "Id;Name;PIW "
    "name;Religion;Culture;SizeModifier;Pashas;Climate;Ice?;Storm?;Galleys;Manpower;Income;Terrain;"
    "ToT-SPA;ToT-POR;HRE;Mine(1) ?;MineValue;Goods;Uprgadable;CoT Historical Modifier;Difficulty "
    "for Colonization;Native Combat Strength;Ferocity;Efficiency of Natives in combat;Negotiation "
    "Value for Trading Posts;Natives Tolerance value ;City XPos;City YPos;Army "
    "XPos;ArmyYPos;PortXPos;Port YPos;Manufactory XPos; Manufactory YPos;Port/sea "
    "Adjacency;Terrain x;Terrain Y;Terrain variant;Terrain x;Terrain Y;Terrain variant;Terrain "
    "x;Terrain Y;Terrain variant;Terrain x;Terrain Y;Terrain variant;Area;Region;Continent;;Extra "
    "River Desc Link 1;Extra River Desc Link 2;Extra River Desc Link 3;;Fill coord X;Fill coord Y";
inline constexpr char ligne_id_0[] =
    "0;Terra "
    "Incognita;inland;exotic;none;0;0;0;0;0;0;0;0;8;0;0;0;0;0;nothing;0;-3;0;0;0;0;0;0;9472;3647;"
    "5740;4104;0;0;9472;3647;0;-100;-100;0;-100;-100;0;-100;-100;0;-100;-100;0;-;-;-;#N/A;0;0;0;#N/"
    "A;-1;-1";
inline constexpr char ligne_fin[] =
    "-1;Filler;inland;exotic;none;-1;-1;-1;-1;-1;0;-1;-1;9;0;0;0;0;-1;nothing;0;-1;-1;-1;-1;-1;-1;-"
    "1;-1;-1;-1;-1;-1;-1;-1;-1;0;0;0;0;0;0;0;0;0;0;0;0;0;;;;#N/A;0;0;0;0;0;0";
