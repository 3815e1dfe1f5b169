-- The Kelvara database, "Kelvara.db" in the program folder. The build creates the file from
-- this text when it is absent; the program itself never creates or changes tables, and only
-- adds an index this text gained to a file made before it (Database.cpp).
--
-- Dates and times are stored as text 'YYYY-MM-DD HH:MM:SS', local time, to the second; a
-- workout's day has the time 00:00:00. Text order is time order. The charts use day
-- numbers instead (days since 30 December 1899, the time of day as the fraction); the one
-- conversion between the two lives in host/core/db/DbDate.cpp.
--
-- Yes/No columns hold 0 or 1; any value other than 0 reads as true.
-- Keys are AUTOINCREMENT so that a deleted player's key is never handed out again.
-- Names sort without regard to case (COLLATE NOCASE), as the program's lists expect.

PRAGMA journal_mode = WAL;

CREATE TABLE Player (
  PlayerKey INTEGER PRIMARY KEY AUTOINCREMENT,
  PlayerName TEXT COLLATE NOCASE
);

CREATE TABLE Category (
  CategoryKey INTEGER PRIMARY KEY AUTOINCREMENT,
  CategoryName TEXT COLLATE NOCASE
);

CREATE TABLE Game (
  GameKey INTEGER PRIMARY KEY AUTOINCREMENT,
  GameName TEXT COLLATE NOCASE,
  GameComponent TEXT,
  GameTimeLimit INTEGER,
  GameCategory INTEGER
);

-- One row per player and game; the pair is the key.
CREATE TABLE PlayerGame (
  PlayerGamePlayer INTEGER NOT NULL,
  PlayerGameGame INTEGER NOT NULL,
  PlayerGameInfo TEXT,
  PlayerGameLevel INTEGER,
  PlayerGameAwards INTEGER,
  PlayerGameUnspentAwards INTEGER,
  PRIMARY KEY (PlayerGamePlayer, PlayerGameGame)
);

-- WorkoutStatus: 0 open, 1 complete. WorkoutMode: 1 workout, 3 practice.
CREATE TABLE Workout (
  WorkoutKey INTEGER PRIMARY KEY AUTOINCREMENT,
  WorkoutPlayer INTEGER NOT NULL,
  WorkoutPoints INTEGER,
  WorkoutStatus INTEGER NOT NULL,
  WorkoutMode INTEGER,
  WorkoutTimestamp TEXT NOT NULL
);
CREATE INDEX WorkoutByPlayer ON Workout (WorkoutPlayer, WorkoutTimestamp);

-- GamePlayedWorkout is Null for a play outside any workout.
CREATE TABLE GamePlayed (
  GamePlayedKey INTEGER PRIMARY KEY AUTOINCREMENT,
  GamePlayedPlayer INTEGER NOT NULL,
  GamePlayedGame INTEGER NOT NULL,
  GamePlayedTimestamp TEXT NOT NULL,
  GamePlayedScore INTEGER NOT NULL,
  GamePlayedPoints INTEGER NOT NULL,
  GamePlayedTime INTEGER NOT NULL,
  GamePlayedMode INTEGER,
  GamePlayedLevel INTEGER NOT NULL,
  GamePlayedAward INTEGER,
  GamePlayedUploaded INTEGER,
  GamePlayedWorkout INTEGER
);
-- A workout's plays in their order, with the columns the progress chart reads, so that its
-- query over ten years of workouts reads this index alone. It replaced GamePlayedByWorkout
-- (the first two columns); Database.cpp gives it to files made before.
CREATE INDEX GamePlayedWorkoutPoints ON GamePlayed
  (GamePlayedWorkout, GamePlayedTimestamp, GamePlayedKey, GamePlayedGame, GamePlayedPoints);
CREATE INDEX GamePlayedByPlayer ON GamePlayed (GamePlayedPlayer, GamePlayedTimestamp);
CREATE INDEX GamePlayedBest ON GamePlayed
  (GamePlayedGame, GamePlayedLevel, GamePlayedMode, GamePlayedScore DESC, GamePlayedTime,
   GamePlayedTimestamp);

-- Every play with its game, newest first; the key breaks ties, since plays recorded in the
-- same second share a timestamp.
CREATE VIEW qryGamePlayed AS
  SELECT GamePlayed.*, Game.GameKey, Game.GameName, Game.GameCategory
  FROM GamePlayed INNER JOIN Game ON GamePlayed.GamePlayedGame = Game.GameKey
  ORDER BY GamePlayed.GamePlayedTimestamp DESC, GamePlayed.GamePlayedKey DESC;
