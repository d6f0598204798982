int placeholder_runner = 0;
