import './support/settings-tour.js';
