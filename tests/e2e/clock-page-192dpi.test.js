import './support/clock-stage-tour.js';
